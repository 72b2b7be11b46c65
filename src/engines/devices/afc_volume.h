// A device folder tree reached over AFC: the media folder, or an app's container
// through house_arrest. Turns AFC's error codes into the library's errors.
#pragma once

#include "device_connection.h"

#include <libimobiledevice/afc.h>
#include <libimobiledevice/house_arrest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zelo {

struct AfcEntryInfo
{
    bool directory = false;
    bool regular = false;
    std::uint64_t size = 0;
};

class AfcVolume
{
public:
    AfcVolume() = default;
    ~AfcVolume();
    AfcVolume(const AfcVolume&) = delete;
    AfcVolume& operator=(const AfcVolume&) = delete;

    // The device's media folder.
    ZeloStatus openMedia(DeviceConnection& connection);
    // The container of the app `bundleId`, whose Documents folder it shares.
    ZeloStatus openAppDocuments(DeviceConnection& connection, const std::string& bundleId);

    // The names in a folder, without "." and "..", sorted.
    ZeloStatus list(const std::string& path, std::vector<std::string>& names);
    ZeloStatus info(const std::string& path, AfcEntryInfo& info);
    ZeloStatus makeFolder(const std::string& path);
    ZeloStatus remove(const std::string& path);
    ZeloStatus rename(const std::string& from, const std::string& to);

    ZeloStatus openFile(const std::string& path, afc_file_mode_t mode, std::uint64_t& handle);
    ZeloStatus read(std::uint64_t handle, char* data, std::uint32_t size, std::uint32_t& got);
    ZeloStatus write(std::uint64_t handle, const char* data, std::uint32_t size);
    ZeloStatus closeFile(std::uint64_t handle);

    // The library's error for an AFC error code.
    ZeloStatus failureOf(afc_error_t error, const std::string& what) const;

private:
    DeviceConnection* m_connection = nullptr;
    afc_client_t m_afc = nullptr;
    house_arrest_client_t m_houseArrest = nullptr;
};

// Closes an open AFC file when it goes out of scope, unless closed already.
class AfcFile
{
public:
    explicit AfcFile(AfcVolume& volume)
        : m_volume(volume)
    {}
    ~AfcFile();
    AfcFile(const AfcFile&) = delete;
    AfcFile& operator=(const AfcFile&) = delete;

    ZeloStatus open(const std::string& path, afc_file_mode_t mode);
    std::uint64_t handle() const { return m_handle; }
    ZeloStatus close();

private:
    AfcVolume& m_volume;
    std::uint64_t m_handle = 0;
    bool m_open = false;
};

} // namespace zelo
