// The plain records of the device side of the Transfer page: a listed device, one video
// on a device, and the rule that picks the way to a device.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

struct MediaGroup;

struct QiphoneInfo
{
    int deviceId = 0;
    int mode = 0;
    QString name;   // the name the user gave the device
    QString device; // its kind
    QString udid;   // the same device at its next connection has the same one
    QString diskSize;
};

struct QDeviceMediaInfo
{
    QString name;      // the file name, with the extension of the path when it has none
    QString path;      // where it is on the device, "/" between folders
    QString extension; // after the last "." of the path; empty when it has none
    std::uint64_t size = 0;
};

// The videos of every group, each once, in the order listed.
QList<QDeviceMediaInfo> deviceVideos(const std::vector<MediaGroup>& groups);

// What a press of To Devices or To Computer leads to, by the number of devices listed.
enum class DeviceRoute { NoDevice, AskUser, OnlyDevice };
DeviceRoute deviceRoute(int listedDevices);
