// libzelomanager: iOS devices as the Transfer page sees them. It reports devices coming
// and going, names them, lists their videos and copies files to and from them, on top
// of the usbmuxd daemon (USB and Wi-Fi) and the device's lockdown, AFC, house_arrest
// and installation_proxy services.
//
// Every call that talks to a device opens its own connection, so calls may run on any
// thread and side by side. Errors are values with a text; a call never reports success
// for work it did not do.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What went wrong, as a value the caller can act on. `text` says it for a person.
enum class ZeloError : int {
    None = 0,
    NotConnected,     // the device is gone, or no usbmuxd answers
    NotTrusted,       // the device is locked, or has not trusted this computer
    ServiceFailed,    // the device refused or broke off one of its services
    DeviceIo,         // a read, write or listing on the device failed
    DeviceFull,       // the device has no room for the file
    NotFound,         // the file on the device does not exist
    NoSharingApp,     // no installed app can take videos from the computer
    SourceUnreadable, // the local file cannot be read
    FolderMissing,    // the local output folder does not exist
    LocalWriteFailed, // writing the local copy failed: full disk, no right to write
    Cancelled,        // the progress callback asked to stop
    InvalidArgument,
};

struct ZeloStatus
{
    ZeloError error = ZeloError::None;
    std::string text;

    bool ok() const { return error == ZeloError::None; }
};

// Called after each block of a transfer with the bytes done and the file's size.
// Returning false stops the transfer; it then ends with ZeloError::Cancelled and leaves
// no partial file behind.
using ZeloProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// The event modes of the listener's callback.
constexpr int kZeloDevicePlugged = 1;
constexpr int kZeloDeviceRemoved = 2;

// The listener's callback: (mode, device id). It runs on a thread of the library, one
// call at a time and in the order of the changes; its result is ignored.
using IOSListenerCallback = std::function<int(int mode, int deviceId)>;

// Reports devices as they come and go until StopIOSListener(): first one plugged event
// for each device already connected, then an event for every change. With no usbmuxd
// running there is simply no device; a daemon that starts later is noticed, and one
// that stops takes its devices with it. Blocks the calling thread; returns 0 once
// stopped, -1 when a listener already runs.
int IOSListener(IOSListenerCallback callback);
void StopIOSListener();

// True when the device is reached over Wi-Fi rather than USB.
bool IsWiFiConnect(int deviceId);

struct DeviceInfo
{
    std::string name; // the name the user gave the device
    std::string kind; // "iPhone", "iPad", "iPod"
    std::string udid; // the device's own identifier, the same at every connection
};

// Every video that the library lists has this kind.
constexpr int kMediaKindVideo = 2;

struct MediaItem
{
    std::string name;
    // Where the file is on the device, its folders separated by ":", beginning with
    // "Media" for the device's media folder or with "@" and the bundle id of an app
    // for that app's container: "Media:DCIM:100APPLE:IMG_0001.MOV",
    // "@org.example.player:Documents:clip.mp4". CopyToComputer takes this text with
    // "/" or ":" between its folders.
    std::string path;
    int kind = kMediaKindVideo;
    std::uint64_t size = 0;
};

struct MediaGroup
{
    std::string title; // "Camera", a folder of the media folder, or an app's name
    std::vector<MediaItem> items;
};

class IFileManager
{
public:
    // Copies one file from the device into `outputFolder`, which must exist, under
    // `name`: only its last path element is used, so the copy cannot land outside the
    // folder, and when the name is taken a number is added before the extension,
    // "clip(1).mov", "clip(2).mov", ... The file appears under its name only once
    // it is whole; on any failure no part of it is left. `savedPath` receives the path
    // of the copy.
    virtual ZeloStatus CopyToComputer(const std::string& devicePath,
                                      const std::string& outputFolder, const std::string& name,
                                      std::string& savedPath,
                                      const ZeloProgress& progress = {}) = 0;

protected:
    ~IFileManager() = default;
};

class IMediaManager
{
public:
    // Fills `groups` with the videos of the device's media folder, the camera's among
    // them, and of the Documents folders of the apps that take videos; empties it
    // first, and leaves it empty on failure.
    virtual ZeloStatus GetMediaList(std::vector<MediaGroup>& groups) = 0;

    // Copies local files into the Documents folder of an installed app that shares
    // files with the computer and opens movies, where the user can play them. A taken
    // name gets a number as in CopyToComputer; each file appears only once whole.
    // With no such app it fails with ZeloError::NoSharingApp. Stops at the first
    // failure; the files before it stay on the device.
    virtual ZeloStatus ImportFiles(const std::vector<std::string>& paths,
                                   const ZeloProgress& progress = {}) = 0;

protected:
    ~IMediaManager() = default;
};

class IZeloManager
{
public:
    virtual IFileManager* GetFileManager() = 0;
    virtual IMediaManager* GetMediaManager() = 0;
    // Reads the device's name and kind.
    virtual ZeloStatus GetDeviceInfo(DeviceInfo& info) = 0;

protected:
    ~IZeloManager() = default;
};

// The manager of a device id from the listener. `mode` is the event's mode. Never null;
// a manager belongs to the library and stays valid until the process ends, and its
// calls fail with ZeloError::NotConnected once the device is gone.
IZeloManager* GetZeloManager(int mode, int deviceId);
