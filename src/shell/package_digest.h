// The check that an update package is the one its publisher released: its SHA-256
// digest, fetched over HTTPS beside the package, must match the file.
#pragma once

#include <QByteArray>
#include <QString>

namespace package_digest {

// The address of the digest of the package at `packageAddress`: the same + ".sha256".
QString digestAddress(const QString& packageAddress);

// The digest at `address` as 32 bytes: its first word must be 64 hex digits (the form
// sha256sum writes). Empty when the address is not HTTPS, the fetch fails or the text
// is not a digest.
QByteArray fetchDigest(const QString& address);

// The SHA-256 of the file at `path`; empty when it cannot be read.
QByteArray fileDigest(const QString& path);

// True only when the digest could be fetched and matches the file.
bool verify(const QString& path, const QString& address);

} // namespace package_digest
