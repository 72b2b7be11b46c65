// Rules for the addresses the analysis follows: only http and https, ASCII on the wire,
// relative references resolved against the page that names them.
#pragma once

#include <string>

namespace quavix {

// True for an absolute http or https address (scheme in any letter case).
bool isWebAddress(const std::string& address);

// True for an absolute https address.
bool isSecureAddress(const std::string& address);

// True when address may stand for what the page at origin names: a web address, and an
// https one when origin is https, since what comes over plain http anyone on the way
// could have changed.
bool mayFollow(const std::string& origin, const std::string& address);

// The address with every byte outside printable ASCII, and the blank, percent-encoded.
std::string percentEncoded(const std::string& address);

// reference resolved against base; empty when either cannot be parsed.
std::string resolvedAddress(const std::string& base, const std::string& reference);

// The last path component of an address without query, percent-decoded.
std::string lastPathComponent(const std::string& address);

} // namespace quavix
