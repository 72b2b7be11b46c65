// A file name's base (before its last ".") and extension (from its last "." on), the
// characters that a typed base name may not hold, and the names that a rename may give.
#pragma once

#include <QString>

QString baseNameOf(const QString& fileName);
QString extensionOf(const QString& fileName);

// No "/", "\\", ":", "*", "\"", "<", ">" or "|".
bool isAcceptableBaseName(const QString& name);

// Whether a rename may give a file the name `fileName` (with its extension): not
// empty, none of the refused characters, and no "." in front, which would hide the
// file (".mov" for a cleared name, "..escaped.mov" for a typed "../escaped").
bool isAcceptableNewName(const QString& fileName);
