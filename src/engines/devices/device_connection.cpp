#include "device_connection.h"

#include "device_table.h"

#include <plist/plist.h>

#include <cstdlib>

namespace zelo {

namespace {

ZeloStatus lockdownFailure(lockdownd_error_t error)
{
    switch (error) {
    case LOCKDOWN_E_PASSWORD_PROTECTED:
        return failure(ZeloError::NotTrusted,
                       "The device is locked with a passcode. Unlock it and try again.");
    case LOCKDOWN_E_PAIRING_DIALOG_RESPONSE_PENDING:
        return failure(ZeloError::NotTrusted,
                       "The device asks whether to trust this computer. Tap Trust on the "
                       "device and try again.");
    case LOCKDOWN_E_USER_DENIED_PAIRING:
        return failure(ZeloError::NotTrusted, "The device does not trust this computer.");
    case LOCKDOWN_E_MUX_ERROR:
    case LOCKDOWN_E_RECEIVE_TIMEOUT:
        return notConnected();
    case LOCKDOWN_E_INVALID_HOST_ID:
    case LOCKDOWN_E_MISSING_PAIR_RECORD:
    case LOCKDOWN_E_INVALID_PAIR_RECORD:
    case LOCKDOWN_E_PAIRING_FAILED:
    case LOCKDOWN_E_SSL_ERROR:
        return failure(ZeloError::NotTrusted,
                       "The device is not paired with this computer. Unlock it, tap Trust "
                       "and try again.");
    default:
        return failure(ZeloError::ServiceFailed,
                       std::string("The device refused the connection (") +
                           lockdownd_strerror(error) + ").");
    }
}

} // namespace

ZeloStatus failure(ZeloError error, std::string text)
{
    return {error, std::move(text)};
}

ZeloStatus notConnected()
{
    return failure(ZeloError::NotConnected, "The device is not connected.");
}

bool stillConnected(int deviceId)
{
    return findDevice(deviceId).has_value();
}

DeviceConnection::~DeviceConnection()
{
    if (m_lockdown)
        lockdownd_client_free(m_lockdown);
    if (m_device)
        idevice_free(m_device);
}

ZeloStatus DeviceConnection::open(int deviceId)
{
    m_deviceId = deviceId;
    auto entry = findDevice(deviceId);
    if (!entry)
        return notConnected();
    auto lookup = entry->network ? IDEVICE_LOOKUP_NETWORK : IDEVICE_LOOKUP_USBMUX;
    if (idevice_new_with_options(&m_device, entry->udid.c_str(), lookup) != IDEVICE_E_SUCCESS)
        return notConnected();
    lockdownd_error_t error =
        lockdownd_client_new_with_handshake(m_device, &m_lockdown, "libzelomanager");
    if (error != LOCKDOWN_E_SUCCESS) {
        m_lockdown = nullptr;
        return lockdownFailure(error);
    }
    return {};
}

ZeloStatus DeviceConnection::stringValue(const char* key, std::string& value)
{
    plist_t node = nullptr;
    lockdownd_error_t error = lockdownd_get_value(m_lockdown, nullptr, key, &node);
    if (error != LOCKDOWN_E_SUCCESS)
        return lockdownFailure(error);
    char* text = nullptr;
    if (node && plist_get_node_type(node) == PLIST_STRING)
        plist_get_string_val(node, &text);
    plist_free(node);
    if (!text)
        return failure(ZeloError::ServiceFailed,
                       std::string("The device did not tell its ") + key + ".");
    value = text;
    std::free(text);
    return {};
}

ZeloStatus DeviceConnection::startService(const char* name, lockdownd_service_descriptor_t& service)
{
    service = nullptr;
    lockdownd_error_t error = lockdownd_start_service(m_lockdown, name, &service);
    if (error != LOCKDOWN_E_SUCCESS) {
        service = nullptr;
        if (error == LOCKDOWN_E_INVALID_SERVICE || error == LOCKDOWN_E_MISSING_SERVICE ||
            error == LOCKDOWN_E_SERVICE_PROHIBITED)
            return failure(ZeloError::ServiceFailed,
                           std::string("The device does not offer the service ") + name + ".");
        return lockdownFailure(error);
    }
    return {};
}

ZeloStatus DeviceConnection::serviceFailure(const std::string& what) const
{
    if (!stillConnected(m_deviceId))
        return failure(ZeloError::NotConnected, "The device was disconnected.");
    return failure(ZeloError::ServiceFailed, what);
}

} // namespace zelo
