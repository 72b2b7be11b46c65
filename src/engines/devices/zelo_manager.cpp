// The managers handed out by GetZeloManager: one per device id, kept for the life of
// the process, each only a door to the transfers for its device.

#include "transfers.h"
#include "zelomanager.h"

#include <map>
#include <memory>
#include <mutex>

namespace zelo {

namespace {

class DeviceManager final : public IZeloManager, public IMediaManager, public IFileManager
{
public:
    explicit DeviceManager(int deviceId)
        : m_deviceId(deviceId)
    {}
    virtual ~DeviceManager() = default;

    IFileManager* GetFileManager() override { return this; }
    IMediaManager* GetMediaManager() override { return this; }
    ZeloStatus GetDeviceInfo(DeviceInfo& info) override { return readDeviceInfo(m_deviceId, info); }

    ZeloStatus GetMediaList(std::vector<MediaGroup>& groups) override
    {
        return listMedia(m_deviceId, groups);
    }

    ZeloStatus ImportFiles(const std::vector<std::string>& paths,
                           const ZeloProgress& progress) override
    {
        return importFiles(m_deviceId, paths, progress);
    }

    ZeloStatus CopyToComputer(const std::string& devicePath, const std::string& outputFolder,
                              const std::string& name, std::string& savedPath,
                              const ZeloProgress& progress) override
    {
        return copyToComputer(m_deviceId, devicePath, outputFolder, name, savedPath, progress);
    }

private:
    const int m_deviceId;
};

struct Managers
{
    std::mutex mutex; // guards the map; a manager, once made, is never removed
    std::map<int, std::unique_ptr<DeviceManager>> byId;
};

// Never destroyed: a copy may still run on another thread while the process exits.
Managers& managers()
{
    static auto* m = new Managers;
    return *m;
}

} // namespace

} // namespace zelo

IZeloManager* GetZeloManager(int /*mode*/, int deviceId)
{
    zelo::Managers& all = zelo::managers();
    std::lock_guard lock(all.mutex);
    auto& manager = all.byId[deviceId];
    if (!manager)
        manager = std::make_unique<zelo::DeviceManager>(deviceId);
    return manager.get();
}
