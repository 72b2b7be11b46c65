#include "afc_volume.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zelo {

namespace {

constexpr const char* kAfcService = "com.apple.afc";
constexpr const char* kHouseArrestService = "com.apple.mobile.house_arrest";

struct AfcListDeleter
{
    void operator()(char** list) const { afc_dictionary_free(list); }
};
using AfcList = std::unique_ptr<char*, AfcListDeleter>;

} // namespace

AfcVolume::~AfcVolume()
{
    if (m_afc)
        afc_client_free(m_afc);
    if (m_houseArrest)
        house_arrest_client_free(m_houseArrest);
}

ZeloStatus AfcVolume::openMedia(DeviceConnection& connection)
{
    m_connection = &connection;
    lockdownd_service_descriptor_t raw = nullptr;
    if (ZeloStatus s = connection.startService(kAfcService, raw); !s.ok())
        return s;
    ServiceDescriptor service(raw);
    if (afc_client_new(connection.device(), service.get(), &m_afc) != AFC_E_SUCCESS) {
        m_afc = nullptr;
        return connection.serviceFailure("The device's media folder could not be opened.");
    }
    return {};
}

ZeloStatus AfcVolume::openAppDocuments(DeviceConnection& connection, const std::string& bundleId)
{
    m_connection = &connection;
    lockdownd_service_descriptor_t raw = nullptr;
    if (ZeloStatus s = connection.startService(kHouseArrestService, raw); !s.ok())
        return s;
    ServiceDescriptor service(raw);
    if (house_arrest_client_new(connection.device(), service.get(), &m_houseArrest) !=
        HOUSE_ARREST_E_SUCCESS) {
        m_houseArrest = nullptr;
        return connection.serviceFailure("The app's documents could not be reached.");
    }
    if (house_arrest_send_command(m_houseArrest, "VendDocuments", bundleId.c_str()) !=
        HOUSE_ARREST_E_SUCCESS)
        return connection.serviceFailure("The app's documents could not be reached.");
    plist_t result = nullptr;
    if (house_arrest_get_result(m_houseArrest, &result) != HOUSE_ARREST_E_SUCCESS || !result) {
        plist_free(result);
        return connection.serviceFailure("The app's documents could not be reached.");
    }
    plist_t error = plist_dict_get_item(result, "Error");
    std::string reason;
    if (error && plist_get_node_type(error) == PLIST_STRING) {
        char* text = nullptr;
        plist_get_string_val(error, &text);
        reason = text ? text : "";
        std::free(text);
    }
    plist_free(result);
    if (error)
        return failure(ZeloError::ServiceFailed, "The device does not share the documents of " +
                                                     bundleId + " (" + reason + ").");
    if (afc_client_new_from_house_arrest_client(m_houseArrest, &m_afc) != AFC_E_SUCCESS) {
        m_afc = nullptr;
        return connection.serviceFailure("The app's documents could not be opened.");
    }
    return {};
}

ZeloStatus AfcVolume::failureOf(afc_error_t error, const std::string& what) const
{
    // A broken link reads as any of several codes; the device table tells the truth.
    if (error == AFC_E_MUX_ERROR || error == AFC_E_SERVICE_NOT_CONNECTED ||
        !stillConnected(m_connection->deviceId()))
        return failure(ZeloError::NotConnected, "The device was disconnected.");
    switch (error) {
    case AFC_E_OBJECT_NOT_FOUND:
        return failure(ZeloError::NotFound, what + ": no such file on the device.");
    case AFC_E_NO_SPACE_LEFT:
        return failure(ZeloError::DeviceFull, "The device has no room left for the file.");
    case AFC_E_PERM_DENIED:
        return failure(ZeloError::DeviceIo, what + ": the device denied access.");
    default:
        return failure(ZeloError::DeviceIo,
                       what + ": the device reported error " + std::to_string(int(error)) + ".");
    }
}

ZeloStatus AfcVolume::list(const std::string& path, std::vector<std::string>& names)
{
    names.clear();
    char** raw = nullptr;
    afc_error_t error = afc_read_directory(m_afc, path.c_str(), &raw);
    AfcList entries(raw);
    if (error != AFC_E_SUCCESS)
        return failureOf(error, path);
    for (char** e = raw; e && *e; ++e)
        if (std::strcmp(*e, ".") != 0 && std::strcmp(*e, "..") != 0)
            names.emplace_back(*e);
    std::sort(names.begin(), names.end());
    return {};
}

ZeloStatus AfcVolume::info(const std::string& path, AfcEntryInfo& info)
{
    info = {};
    char** raw = nullptr;
    afc_error_t error = afc_get_file_info(m_afc, path.c_str(), &raw);
    AfcList pairs(raw);
    if (error != AFC_E_SUCCESS)
        return failureOf(error, path);
    for (char** e = raw; e && e[0] && e[1]; e += 2) {
        if (std::strcmp(e[0], "st_size") == 0)
            info.size = std::strtoull(e[1], nullptr, 10);
        else if (std::strcmp(e[0], "st_ifmt") == 0) {
            info.directory = std::strcmp(e[1], "S_IFDIR") == 0;
            info.regular = std::strcmp(e[1], "S_IFREG") == 0;
        }
    }
    return {};
}

ZeloStatus AfcVolume::makeFolder(const std::string& path)
{
    afc_error_t error = afc_make_directory(m_afc, path.c_str());
    return error == AFC_E_SUCCESS ? ZeloStatus{} : failureOf(error, path);
}

ZeloStatus AfcVolume::remove(const std::string& path)
{
    afc_error_t error = afc_remove_path(m_afc, path.c_str());
    return error == AFC_E_SUCCESS ? ZeloStatus{} : failureOf(error, path);
}

ZeloStatus AfcVolume::rename(const std::string& from, const std::string& to)
{
    afc_error_t error = afc_rename_path(m_afc, from.c_str(), to.c_str());
    return error == AFC_E_SUCCESS ? ZeloStatus{} : failureOf(error, to);
}

ZeloStatus AfcVolume::openFile(const std::string& path, afc_file_mode_t mode, std::uint64_t& handle)
{
    afc_error_t error = afc_file_open(m_afc, path.c_str(), mode, &handle);
    return error == AFC_E_SUCCESS ? ZeloStatus{} : failureOf(error, path);
}

ZeloStatus AfcVolume::read(std::uint64_t handle, char* data, std::uint32_t size, std::uint32_t& got)
{
    got = 0;
    afc_error_t error = afc_file_read(m_afc, handle, data, size, &got);
    if (error != AFC_E_SUCCESS) {
        got = 0;
        return failureOf(error, "Reading the file");
    }
    if (got > size)
        return failure(ZeloError::DeviceIo, "The device sent more than was asked for.");
    return {};
}

ZeloStatus AfcVolume::write(std::uint64_t handle, const char* data, std::uint32_t size)
{
    // After an error the written count holds nothing meaningful: only the code counts.
    std::uint32_t written = 0;
    afc_error_t error = afc_file_write(m_afc, handle, data, size, &written);
    if (error != AFC_E_SUCCESS)
        return failureOf(error, "Writing the file");
    if (written != size)
        return failure(ZeloError::DeviceIo, "The device took only part of the data.");
    return {};
}

ZeloStatus AfcVolume::closeFile(std::uint64_t handle)
{
    afc_error_t error = afc_file_close(m_afc, handle);
    return error == AFC_E_SUCCESS ? ZeloStatus{} : failureOf(error, "Closing the file");
}

AfcFile::~AfcFile()
{
    if (m_open)
        m_volume.closeFile(m_handle);
}

ZeloStatus AfcFile::open(const std::string& path, afc_file_mode_t mode)
{
    ZeloStatus s = m_volume.openFile(path, mode, m_handle);
    m_open = s.ok();
    return s;
}

ZeloStatus AfcFile::close()
{
    m_open = false;
    return m_volume.closeFile(m_handle);
}

} // namespace zelo
