// Byte-level helpers of the simulated device: whole reads and writes on a socket,
// little- and big-endian numbers, and plist values that free themselves.
#pragma once

#include <plist/plist.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace devicesim {

// Reads exactly `size` bytes; false on end of stream or error.
bool readAll(int fd, void* data, std::size_t size);
// Writes every byte; false when the peer is gone.
bool writeAll(int fd, const void* data, std::size_t size);

std::uint32_t loadLe32(const unsigned char* p);
std::uint64_t loadLe64(const unsigned char* p);
void storeLe32(unsigned char* p, std::uint32_t v);
void storeLe64(unsigned char* p, std::uint64_t v);

struct PlistDeleter
{
    void operator()(plist_t p) const { plist_free(p); }
};
using Plist = std::unique_ptr<void, PlistDeleter>;

Plist parsePlist(const char* data, std::size_t size);
std::string toXml(plist_t p);

// The text of a string node of `dict`, or empty.
std::string stringValue(plist_t dict, const char* key);
// The value of an unsigned integer node of `dict`, or `fallback`.
std::uint64_t uintValue(plist_t dict, const char* key, std::uint64_t fallback = 0);

// A service channel's message: a 32-bit big-endian length, then the plist.
Plist receivePlistMessage(int fd);
bool sendPlistMessage(int fd, plist_t message);

} // namespace devicesim
