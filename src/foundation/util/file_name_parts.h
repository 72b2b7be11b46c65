// A file name's base (before its last ".") and extension (from its last "." on), and
// the characters that a typed base name may not hold.
#pragma once

#include <QString>

QString baseNameOf(const QString& fileName);
QString extensionOf(const QString& fileName);

// No "/", "\\", ":", "*", "\"", "<", ">" or "|".
bool isAcceptableBaseName(const QString& name);
