#include "device_table.h"

#include <usbmuxd.h>

#include <map>
#include <mutex>

namespace zelo {

namespace {

struct Table
{
    std::mutex mutex; // guards the fields below
    std::map<int, DeviceEntry> devices;
    bool listening = false;
};

// Never destroyed: calls on other threads may still run while the process exits.
Table& table()
{
    static auto* t = new Table;
    return *t;
}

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
    std::lock_guard lock(table().mutex);
    table().devices[entry.id] = entry;
}

void forgetDevice(int id)
{
    std::lock_guard lock(table().mutex);
    table().devices.erase(id);
}

void setListening(bool listening)
{
    std::lock_guard lock(table().mutex);
    table().listening = listening;
    if (!listening)
        table().devices.clear();
}

std::optional<DeviceEntry> findDevice(int id)
{
    {
        std::lock_guard lock(table().mutex);
        auto it = table().devices.find(id);
        if (it != table().devices.end())
            return it->second;
        if (table().listening)
            return std::nullopt;
    }
    return askDaemon(id);
}

} // namespace zelo
