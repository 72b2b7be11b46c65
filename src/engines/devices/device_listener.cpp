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

struct ListenerState
{
    // Guards the fields below.
    std::mutex mutex;
    std::condition_variable stopped;
    bool running = false;
    bool stopRequested = false;
    IOSListenerCallback callback;
    std::set<int> reported; // devices whose plugged event went out

    // Held while a callback runs, so that events from the subscription's thread and
    // from the listener's own looks arrive one at a time and in order.
    std::mutex delivery;
};

// Never destroyed: the listener thread may still run while the process exits.
ListenerState& state()
{
    static auto* s = new ListenerState;
    return *s;
}

void deliver(int mode, const zelo::DeviceEntry& device)
{
    std::lock_guard delivery(state().delivery);
    IOSListenerCallback callback;
    {
        std::lock_guard lock(state().mutex);
        if (!state().running || state().stopRequested)
            return;
        if (mode == kZeloDevicePlugged) {
            if (!state().reported.insert(device.id).second)
                return;
            zelo::rememberDevice(device);
        } else {
            if (!state().reported.erase(device.id))
                return;
            zelo::forgetDevice(device.id);
        }
        callback = state().callback;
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
    std::lock_guard lock(state().mutex);
    return state().reported;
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
    std::unique_lock lock(state().mutex);
    return state().stopped.wait_for(lock, time, [] { return state().stopRequested; });
}

} // namespace

int IOSListener(IOSListenerCallback callback)
{
    {
        std::lock_guard lock(state().mutex);
        if (state().running)
            return -1;
        state().running = true;
        state().stopRequested = false;
        state().callback = std::move(callback);
        state().reported.clear();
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

    std::lock_guard lock(state().mutex);
    state().running = false;
    state().callback = nullptr;
    state().reported.clear();
    zelo::setListening(false);
    return 0;
}

void StopIOSListener()
{
    std::lock_guard lock(state().mutex);
    if (!state().running)
        return;
    state().stopRequested = true;
    state().stopped.notify_all();
}

bool IsWiFiConnect(int deviceId)
{
    auto device = zelo::findDevice(deviceId);
    return device && device->network;
}
