// Listing a device's videos: its media folder, the camera's DCIM among it, and the
// Documents of the apps that take videos from the computer.

#include "afc_volume.h"
#include "file_names.h"
#include "sharing_apps.h"
#include "transfers.h"

#include <cstdlib>

namespace zelo {

namespace {

// Folders nest no deeper than this; a deeper tree is not walked further.
constexpr int kMaxDepth = 16;

// A video met by the walk, with its AFC path from the root of the opened volume; itemOf turns that
// into the path text callers see.
struct Found
{
    std::string path;
    std::string name;
    std::uint64_t size;
};

// The root already ends in "/", and joining it like other folders would give "//DCIM".
std::string child(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// Adds the videos below `folder` to `found`, going into each subfolder as it is met. Callers start
// at depth 1, so folders at depth 16 are still listed but those inside them are not entered. On
// failure `found` keeps what was gathered so far.
ZeloStatus walk(AfcVolume& volume, const std::string& folder, int depth, std::vector<Found>& found)
{
    std::vector<std::string> names;
    if (ZeloStatus s = volume.list(folder, names); !s.ok())
        return s;
    for (const std::string& name : names) {
        // Tested before info(), because that call is the round trip to be spared. A folder with
        // such an ending, like "old.png", is passed over too.
        if (isKnownOtherFile(name))
            continue;
        std::string path = child(folder, name);
        AfcEntryInfo info;
        if (ZeloStatus s = volume.info(path, info); !s.ok()) {
            if (s.error == ZeloError::NotFound) // gone while we looked
                continue;
            return s;
        }
        if (info.directory && depth < kMaxDepth) {
            if (ZeloStatus s = walk(volume, path, depth + 1, found); !s.ok())
                return s;
        } else if (info.regular && isVideoName(name)) {
            found.push_back({path, name, info.size});
        }
    }
    return {};
}

// An empty `app` means the media folder: "/DCIM/100APPLE/a.mov" becomes
// "Media:DCIM:100APPLE:a.mov".
MediaItem itemOf(const std::string& app, const Found& f)
{
    return {f.name, devicePathText(app, f.path), kMediaKindVideo, f.size};
}

// Makes one group for each top folder that holds videos, however deep they lie, and one more for
// videos lying directly in the root. That last group is collected during the loop and added after
// the folders. Groups without videos are left out.
ZeloStatus listMediaFolder(DeviceConnection& connection, std::vector<MediaGroup>& groups)
{
    AfcVolume volume;
    if (ZeloStatus s = volume.openMedia(connection); !s.ok())
        return s;
    std::vector<std::string> top;
    if (ZeloStatus s = volume.list("/", top); !s.ok())
        return s;
    MediaGroup loose{"Media", {}};
    for (const std::string& name : top) {
        std::string path = child("/", name);
        AfcEntryInfo info;
        if (ZeloStatus s = volume.info(path, info); !s.ok()) {
            if (s.error == ZeloError::NotFound)
                continue;
            return s;
        }
        if (info.directory) {
            std::vector<Found> found;
            if (ZeloStatus s = walk(volume, path, 1, found); !s.ok())
                return s;
            // Only the title changes; the items' paths keep "DCIM", which is the name the device
            // knows.
            MediaGroup group{name == "DCIM" ? "Camera" : name, {}};
            for (const Found& f : found)
                group.items.push_back(itemOf({}, f));
            if (!group.items.empty())
                groups.push_back(std::move(group));
        } else if (info.regular && isVideoName(name)) {
            loose.items.push_back(itemOf({}, {path, name, info.size}));
        }
    }
    if (!loose.items.empty())
        groups.push_back(std::move(loose));
    return {};
}

// The volume's root is the app's container, so the paths found begin with "/Documents" and the
// item text reads "@org.example.player:Documents:clip.mp4".
ZeloStatus listAppDocuments(DeviceConnection& connection, const SharingApp& app,
                            std::vector<MediaGroup>& groups)
{
    AfcVolume volume;
    if (ZeloStatus s = volume.openAppDocuments(connection, app.bundleId); !s.ok())
        return s;
    std::vector<Found> found;
    ZeloStatus s = walk(volume, "/Documents", 1, found);
    if (!s.ok() && s.error != ZeloError::NotFound) // an app without Documents holds none
        return s;
    MediaGroup group{app.name, {}};
    for (const Found& f : found)
        group.items.push_back(itemOf(app.bundleId, f));
    if (!group.items.empty())
        groups.push_back(std::move(group));
    return {};
}

} // namespace

// Each step runs only while the status is good, so the first error skips the rest and is the one
// returned. An error in a single app fails the whole listing. Groups come in the order media
// folder, then apps by name.
ZeloStatus listMedia(int deviceId, std::vector<MediaGroup>& groups)
{
    groups.clear();
    DeviceConnection connection;
    ZeloStatus s = connection.open(deviceId);
    if (s.ok())
        s = listMediaFolder(connection, groups);
    std::vector<SharingApp> apps;
    if (s.ok())
        s = findSharingApps(connection, apps);
    for (const SharingApp& app : apps)
        if (s.ok())
            s = listAppDocuments(connection, app, groups);
    // Groups added before the error are dropped, so a caller never mistakes part of the list for
    // all of it.
    if (!s.ok())
        groups.clear();
    return s;
}

ZeloStatus readDeviceInfo(int deviceId, DeviceInfo& info)
{
    info = {};
    DeviceConnection connection;
    ZeloStatus s = connection.open(deviceId);
    if (s.ok())
        s = connection.stringValue("DeviceName", info.name);
    if (s.ok())
        s = connection.stringValue("DeviceClass", info.kind);
    // The library allocates this string and the caller frees it; it stays null when the call is
    // skipped, and free() accepts null. Testing the status first keeps the device handle from
    // being used after a failed open.
    char* udid = nullptr;
    if (s.ok() && idevice_get_udid(connection.device(), &udid) == IDEVICE_E_SUCCESS && udid)
        info.udid = udid;
    std::free(udid);
    // Clears a name that was read before a later value failed.
    if (!s.ok())
        info = {};
    return s;
}

} // namespace zelo
