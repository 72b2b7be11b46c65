// Which container a downloaded file holds, told from its first bytes and its box tree.
#pragma once

namespace quavix {

int fileType(const char* path);

} // namespace quavix
