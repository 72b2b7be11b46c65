// A file name's base (before its last ".") and extension (from its last "." on), the
// characters that a typed base name may not hold, and the names that a rename may give.
#pragma once

#include <QString>

QString baseNameOf(const QString& fileName);
QString extensionOf(const QString& fileName);

// No "/", "\\", ":", "*", "\"", "<", ">" or "|", no control character, and no character
// that the documents cannot hold (U+FFFE, U+FFFF, half of a character): a file of such a
// name would not be found again from the documents that list it.
bool isAcceptableBaseName(const QString& name);

// Whether a rename may give a file the name `fileName` (with its extension): not
// empty, none of the refused characters, and no "." in front, which would hide the
// file (".mov" for a cleared name, "..escaped.mov" for a typed "../escaped").
bool isAcceptableNewName(const QString& fileName);
