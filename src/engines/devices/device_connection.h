// One call's way into a device: the device handle and a lockdown session, from which
// the call starts the services it needs. Closed when it goes out of scope.
#pragma once

#include "zelomanager.h"

#include <libimobiledevice/libimobiledevice.h>
#include <libimobiledevice/lockdown.h>

#include <memory>
#include <string>

namespace zelo {

class DeviceConnection
{
public:
    DeviceConnection() = default;
    ~DeviceConnection();
    DeviceConnection(const DeviceConnection&) = delete;
    DeviceConnection& operator=(const DeviceConnection&) = delete;

    // Reaches the device of `deviceId` and opens a lockdown session on it.
    ZeloStatus open(int deviceId);

    int deviceId() const { return m_deviceId; }
    idevice_t device() const { return m_device; }

    ZeloStatus stringValue(const char* key, std::string& value);
    // Starts a service; `service` receives its descriptor, freed by the caller through
    // ServiceDescriptor.
    ZeloStatus startService(const char* name, lockdownd_service_descriptor_t& service);

    // A failure of a started service, told apart from the device having gone away.
    ZeloStatus serviceFailure(const std::string& what) const;

private:
    int m_deviceId = 0;
    idevice_t m_device = nullptr;
    lockdownd_client_t m_lockdown = nullptr;
};

struct ServiceDescriptorDeleter
{
    void operator()(lockdownd_service_descriptor* s) const { lockdownd_service_descriptor_free(s); }
};
using ServiceDescriptor = std::unique_ptr<lockdownd_service_descriptor, ServiceDescriptorDeleter>;

// True while usbmuxd still lists the device.
bool stillConnected(int deviceId);

ZeloStatus failure(ZeloError error, std::string text);
ZeloStatus notConnected();

} // namespace zelo
