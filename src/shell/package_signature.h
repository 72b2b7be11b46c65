// The check that an update package is the one its publisher released: an Ed25519
// signature of the whole package, detached beside it (the package's address + ".sig"),
// made with the publisher's private key and checked against the public key that ships
// with the program (the setting UpdateSigningKey). Whoever holds the server holds no
// key, so a package that the server alone made never passes.
#pragma once

#include <QByteArray>
#include <QString>

namespace package_signature {

// The address of the signature of the package at `packageAddress`: the same + ".sig".
QString signatureAddress(const QString& packageAddress);

// The public key that the setting holds: 32 bytes written in base64. Empty when the
// setting is empty or holds no such key.
QByteArray publicKey(const QString& setting);

// The signature at `address`, 64 bytes sent as they are or in base64. Empty when the
// address is not HTTPS, the fetch fails or the answer is no signature.
QByteArray fetchSignature(const QString& address);

// True only when `signature` is the signature of the file at `path` by `key`.
bool verifyFile(const QString& path, const QByteArray& signature, const QByteArray& key);

// Fetches the signature at `address` and checks the file with it; false without a key.
bool verify(const QString& path, const QString& address, const QByteArray& key);

} // namespace package_signature
