// The cover pictures that a music file carries, whatever its tag format.
#pragma once

#include <string>
#include <vector>

namespace sonquell {

// The bytes of each embedded picture, front covers first. Empty when there are none
// or the file cannot be read.
std::vector<std::string> coverPictures(const std::string& path);

} // namespace sonquell
