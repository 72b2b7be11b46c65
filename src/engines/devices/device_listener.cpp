// The listener: usbmuxd's device events turned into the library's plugged and removed
// events, with the device table kept up to date before each event is reported.
//
// libusbmuxd's subscription reports changes at once, but it does not always find a
// daemon that starts later or comes back. So the listener also asks the daemon for its
// devices twice a second: a daemon that appears gets a new subscription, a device that
// the list and the events disagree on for two looks in a row is reported from the
// list, and a daemon that goes away takes its devices with it.

#include "device_table.h"
#include "zelomanager.h"

#include <usbmuxd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

namespace {

constexpr std::chrono::milliseconds kLookInterval{500};

// Guards the running listener's state below.
std::mutex g_mutex;
std::condition_variable g_stopped;
bool g_running = false;
bool g_stopRequested = false;
IOSListenerCallback g_callback;
std::set<int> g_reported; // devices whose plugged event went out

// Held while a callback runs, so that events from the subscription's thread and from
// the listener's own looks arrive one at a time and in order.
std::mutex g_delivery;

void deliver(int mode, const zelo::DeviceEntry& device)
{
    std::lock_guard delivery(g_delivery);
    IOSListenerCallback callback;
    {
        std::lock_guard lock(g_mutex);
        if (!g_running || g_stopRequested)
            return;
        if (mode == kZeloDevicePlugged) {
            if (!g_reported.insert(device.id).second)
                return;
            zelo::rememberDevice(device);
        } else {
            if (!g_reported.erase(device.id))
                return;
            zelo::forgetDevice(device.id);
        }
        callback = g_callback;
    }
    callback(mode, device.id);
}

zelo::DeviceEntry entryOf(const usbmuxd_device_info_t& info)
{
    return {static_cast<int>(info.handle), info.udid, info.conn_type == CONNECTION_TYPE_NETWORK};
}

void onEvent(const usbmuxd_event_t* event, void*)
{
    if (event->event == UE_DEVICE_ADD)
        deliver(kZeloDevicePlugged, entryOf(event->device));
    else if (event->event == UE_DEVICE_REMOVE)
        deliver(kZeloDeviceRemoved, entryOf(event->device));
}

// The daemon's devices, or false when no daemon answers.
bool listDevices(std::map<int, zelo::DeviceEntry>& devices)
{
    devices.clear();
    usbmuxd_device_info_t* list = nullptr;
    int count = usbmuxd_get_device_list(&list);
    for (int i = 0; i < count; ++i)
        devices.emplace(static_cast<int>(list[i].handle), entryOf(list[i]));
    if (list)
        usbmuxd_device_list_free(&list);
    return count >= 0;
}

std::set<int> reportedNow()
{
    std::lock_guard lock(g_mutex);
    return g_reported;
}

// Reports what the list and the events have disagreed on since the last look.
class Reconciler
{
public:
    // True when it had to report something that the events missed.
    bool look(const std::map<int, zelo::DeviceEntry>& listed)
    {
        bool missed = false;
        std::set<int> reported = reportedNow();
        std::set<int> missing, extra;
        for (const auto& [id, entry] : listed)
            if (!reported.count(id))
                missing.insert(id);
        for (int id : reported)
            if (!listed.count(id))
                extra.insert(id);
        for (int id : missing) {
            if (m_missing.count(id)) {
                deliver(kZeloDevicePlugged, listed.at(id));
                missed = true;
            }
        }
        for (int id : extra) {
            if (m_extra.count(id)) {
                deliver(kZeloDeviceRemoved, {id, {}, false});
                missed = true;
            }
        }
        m_missing = missing;
        m_extra = extra;
        return missed;
    }

    void allGone()
    {
        for (int id : reportedNow())
            deliver(kZeloDeviceRemoved, {id, {}, false});
        m_missing.clear();
        m_extra.clear();
    }

private:
    std::set<int> m_missing; // listed but not reported at the last look
    std::set<int> m_extra;   // reported but not listed at the last look
};

// Waits for a stop request for at most `time`; true when one came.
bool waitForStop(std::chrono::milliseconds time)
{
    std::unique_lock lock(g_mutex);
    return g_stopped.wait_for(lock, time, [] { return g_stopRequested; });
}

} // namespace

int IOSListener(IOSListenerCallback callback)
{
    {
        std::lock_guard lock(g_mutex);
        if (g_running)
            return -1;
        g_running = true;
        g_stopRequested = false;
        g_callback = std::move(callback);
        g_reported.clear();
    }
    zelo::setListening(true);

    Reconciler reconciler;
    usbmuxd_subscription_context_t context = nullptr;
    std::map<int, zelo::DeviceEntry> listed;
    do {
        if (!listDevices(listed)) {
            if (context)
                usbmuxd_events_unsubscribe(context);
            context = nullptr;
            reconciler.allGone();
            continue;
        }
        if (!context && usbmuxd_events_subscribe(&context, onEvent, nullptr) != 0)
            context = nullptr;
        if (reconciler.look(listed) && context) {
            // The subscription lost its daemon, which has come back: renew it.
            usbmuxd_events_unsubscribe(context);
            context = nullptr;
        }
    } while (!waitForStop(kLookInterval));
    if (context)
        usbmuxd_events_unsubscribe(context);

    std::lock_guard lock(g_mutex);
    g_running = false;
    g_callback = nullptr;
    g_reported.clear();
    zelo::setListening(false);
    return 0;
}

void StopIOSListener()
{
    std::lock_guard lock(g_mutex);
    if (!g_running)
        return;
    g_stopRequested = true;
    g_stopped.notify_all();
}

bool IsWiFiConnect(int deviceId)
{
    auto device = zelo::findDevice(deviceId);
    return device && device->network;
}
