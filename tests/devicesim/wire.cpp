/*
 * Moves whole messages between a socket and memory and converts them to and from plists. A
 * received message goes from readAll through a length check to parsePlist; a sent one goes from
 * toXml to writeAll, behind its length. Failures show only in the return value, and no state is
 * kept between calls.
 */
#include "wire.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace devicesim {

bool readAll(int fd, void* data, std::size_t size)
{
    auto* p = static_cast<unsigned char*>(data);
    while (size > 0) {
        ssize_t n = ::recv(fd, p, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the peer closed the stream; bytes that arrived before that stay in `data`,
        // which is then only partly filled.
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const void* data, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that could end the process.
        ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::uint32_t loadLe32(const unsigned char* p)
{
    // Bytes 78 56 34 12 give 0x12345678. The casts come before the shifts because a plain byte
    // promotes to signed int, which a top byte of 0x80 or more would overflow.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint64_t loadLe64(const unsigned char* p)
{
    return std::uint64_t(loadLe32(p)) | std::uint64_t(loadLe32(p + 4)) << 32;
}

void storeLe32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void storeLe64(unsigned char* p, std::uint64_t v)
{
    storeLe32(p, static_cast<std::uint32_t>(v));
    storeLe32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

Plist parsePlist(const char* data, std::size_t size)
{
    // Stays null when parsing fails, so the caller gets an empty Plist.
    plist_t p = nullptr;
    plist_from_memory(data, static_cast<std::uint32_t>(size), &p);
    return Plist(p);
}

std::string toXml(plist_t p)
{
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(p, &xml, &length);
    std::string text(xml ? xml : "", length);
    plist_to_xml_free(xml);
    return text;
}

std::string stringValue(plist_t dict, const char* key)
{
    plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return {};
    char* value = nullptr;
    plist_get_string_val(node, &value);
    std::string text(value ? value : "");
    // The getter allocates a copy of the text, which is freed here; `node` still belongs to `dict`
    // and must not be.
    free(value);
    return text;
}

std::uint64_t uintValue(plist_t dict, const char* key, std::uint64_t fallback)
{
    plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
    if (!node || plist_get_node_type(node) != PLIST_UINT)
        return fallback;
    std::uint64_t value = 0;
    plist_get_uint_val(node, &value);
    return value;
}

Plist receivePlistMessage(int fd)
{
    std::uint32_t length = 0;
    if (!readAll(fd, &length, sizeof length))
        return nullptr;
    length = ntohl(length);
    // Checked before allocating: 16777216 bytes (16 MiB) is accepted, one more is not. A refused
    // body stays unread, so the caller has to drop the connection.
    if (length == 0 || length > (16u << 20))
        return nullptr;
    std::vector<char> body(length);
    if (!readAll(fd, body.data(), body.size()))
        return nullptr;
    return parsePlist(body.data(), body.size());
}

bool sendPlistMessage(int fd, plist_t message)
{
    std::string xml = toXml(message);
    std::uint32_t length = htonl(static_cast<std::uint32_t>(xml.size()));
    // Two separate writes, so threads that share a descriptor must take turns around the whole
    // call.
    return writeAll(fd, &length, sizeof length) && writeAll(fd, xml.data(), xml.size());
}

} // namespace devicesim
