// The check that an update package is the one its publisher released as the version the
// feed names: an Ed25519 signature, detached beside the package (its address + ".sig"),
// of a message that binds the version to the package's SHA-512 digest (signedMessage),
// made with the publisher's private key (tools/sign-update) and checked against the
// public key that ships with the program (the setting UpdateSigningKey). Whoever holds
// the server holds no key: a package that the server alone made never passes, nor does
// an older signed package served again under a newer version.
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

// What the publisher signs for the package at `path` released as `version`:
// "Lumbrisa Ombrix update\nversion <version>\nsha512 <digest in hex>\n". Empty when the
// file cannot be read.
QByteArray signedMessage(const QString& version, const QString& path);

// True only when `signature` is the signature by `key` of the file at `path` released as
// `version`.
bool verifyFile(const QString& path, const QString& version, const QByteArray& signature,
                const QByteArray& key);

// Fetches the signature at `address` and checks the file and version with it; false
// without a key.
bool verify(const QString& path, const QString& version, const QString& address,
            const QByteArray& key);

} // namespace package_signature
