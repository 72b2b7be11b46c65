// The work behind the managers' calls, each on a connection of its own.
#pragma once

#include "zelomanager.h"

#include <string>
#include <vector>

namespace zelo {

// Bytes moved per AFC request and per local read or write; the only buffer a transfer
// holds, whatever the file's size.
constexpr std::uint32_t kTransferChunk = 1u << 20;

ZeloStatus readDeviceInfo(int deviceId, DeviceInfo& info);
ZeloStatus listMedia(int deviceId, std::vector<MediaGroup>& groups);
ZeloStatus copyToComputer(int deviceId, const std::string& devicePath,
                          const std::string& outputFolder, const std::string& name,
                          std::string& savedPath, const ZeloProgress& progress);
ZeloStatus importFiles(int deviceId, const std::vector<std::string>& paths,
                       const ZeloProgress& progress);

} // namespace zelo
