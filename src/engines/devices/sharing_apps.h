// The installed apps that can take videos from the computer: they share their
// Documents folder and open movies. Found through installation_proxy.
#pragma once

#include "device_connection.h"

#include <string>
#include <vector>

namespace zelo {

struct SharingApp
{
    std::string bundleId;
    std::string name;
};

// The apps in the order of their names.
ZeloStatus findSharingApps(DeviceConnection& connection, std::vector<SharingApp>& apps);

} // namespace zelo
