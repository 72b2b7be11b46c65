// The version texts of the update feed: comparing two of them, and the release notes
// of the versions newer than ours as HTML.
#pragma once

#include <QString>

namespace update_versions {

// The application's own version.
inline const QString kOwnVersion = QStringLiteral("1.0.0.0");

// True for four groups of decimal digits joined by single dots, such as 1.2.3.4.
bool isVersion(const QString& text);
// 1 when a is newer, -1 when b is newer, 0 when equal, -2 when either (trimmed) is
// not a version text. Parts compare as numbers.
int compareVersion(const QString& a, const QString& b);
// The notes of the versions newer than kOwnVersion, in the order of the document:
// "<version>" header lines (CR LF between lines), each followed by its note lines.
// The texts from the network are escaped before they go into the HTML.
QString getVersionInfo(const QString& notes);

} // namespace update_versions
