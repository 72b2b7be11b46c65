// Paths that callers give as zero-terminated UCS-4, as the file system wants them.
#pragma once

#include <cstdint>
#include <string>

namespace sonquell {

// UTF-8 of a zero-terminated UCS-4 text of any length; a null text gives "".
std::string utf8FromUcs4(const uint32_t* text);

} // namespace sonquell
