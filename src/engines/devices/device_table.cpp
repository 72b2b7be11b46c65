#include "device_table.h"

#include <usbmuxd.h>

#include <map>
#include <mutex>

namespace zelo {

namespace {

// Guards the table and the listening flag.
std::mutex g_mutex;
std::map<int, DeviceEntry> g_devices;
bool g_listening = false;

std::optional<DeviceEntry> askDaemon(int id)
{
    usbmuxd_device_info_t* list = nullptr;
    int count = usbmuxd_get_device_list(&list);
    std::optional<DeviceEntry> found;
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(list[i].handle) == id)
            found = DeviceEntry{id, list[i].udid, list[i].conn_type == CONNECTION_TYPE_NETWORK};
    }
    if (list)
        usbmuxd_device_list_free(&list);
    return found;
}

} // namespace

void rememberDevice(const DeviceEntry& entry)
{
    std::lock_guard lock(g_mutex);
    g_devices[entry.id] = entry;
}

void forgetDevice(int id)
{
    std::lock_guard lock(g_mutex);
    g_devices.erase(id);
}

void setListening(bool listening)
{
    std::lock_guard lock(g_mutex);
    g_listening = listening;
    if (!listening)
        g_devices.clear();
}

std::optional<DeviceEntry> findDevice(int id)
{
    {
        std::lock_guard lock(g_mutex);
        auto it = g_devices.find(id);
        if (it != g_devices.end())
            return it->second;
        if (g_listening)
            return std::nullopt;
    }
    return askDaemon(id);
}

} // namespace zelo
