// The devices that usbmuxd reports, by the id it gives each: the table that the
// listener keeps and that every call consults to reach its device.
#pragma once

#include <optional>
#include <string>

namespace zelo {

struct DeviceEntry
{
    int id = 0;
    std::string udid;
    bool network = false;
};

void rememberDevice(const DeviceEntry& entry);
void forgetDevice(int id);
// While listening the table holds exactly the reported devices; it empties when the
// listener stops.
void setListening(bool listening);

// The device of `id` while it is connected. While a listener runs its events are
// trusted; otherwise usbmuxd is asked.
std::optional<DeviceEntry> findDevice(int id);

} // namespace zelo
