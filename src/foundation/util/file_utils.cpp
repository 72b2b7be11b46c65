/*
 * Offers file checks, folder creation and removal, a search by extension and time conversions to
 * callers that hold C strings. Paths are turned into QString first, narrow ones as UTF-8, with a
 * null pointer becoming an empty string that the functions treat as no path. Removal and search
 * share one way of listing a folder but differ on links: removal deletes a link to a folder, the
 * search goes through it.
 */
#include "foundation/util/file_utils.h"

#include "foundation/util/zelo_util.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QString>

#include <cstdio>

namespace ombrix {
namespace {

QString fromNarrow(const char* path)
{
    return path ? QString::fromUtf8(path) : QString();
}

QString fromWide(const wchar_t* path)
{
    return path ? QString::fromWCharArray(path) : QString();
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The folder's entries as deletePath and OverReadFiles take them.
QFileInfoList entriesOf(const QString& folder)
{
    // System adds dangling links, pipes and sockets to the list, and NoDotAndDotDot keeps the
    // recursion from climbing to the parent. Hidden entries are not listed.
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                      QDir::Unsorted);
}

QString asFolder(const QString& path)
{
    // Blanks around the path are dropped: " /a/b " becomes "/a/b/". An empty result stays empty,
    // without a slash, so that callers can refuse it instead of working on "/".
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty() || isSeparator(trimmed.back()))
        return trimmed;
    return trimmed + QLatin1Char('/');
}

void removeTree(const QString& path)
{
    const QString folder = asFolder(path);
    // QDir takes an empty path for the current folder, so without this return its contents would
    // be deleted.
    if (folder.isEmpty())
        return;
    for (const QFileInfo& entry : entriesOf(folder)) {
        // isDir() follows links, so the second test is needed: a link to a folder is removed as a
        // file and the folder it leads to keeps its contents.
        if (entry.isDir() && !entry.isSymLink())
            removeTree(entry.absoluteFilePath());
        else
            QFile::remove(entry.absoluteFilePath());
    }
    // rmdir removes only an empty folder, so it comes after the entries; if one of them could not
    // be removed, the folder stays.
    QDir().rmdir(folder);
}

void collect(const QString& path, const QString& wanted, QSet<QString>& seen,
             std::vector<std::string>& found)
{
    const QString folder = asFolder(path);
    if (folder.isEmpty())
        return;
    // The canonical path has its links resolved, so a folder reached in two ways is searched once.
    // A link "/a/loop" that leads back to "/a" ends here instead of recursing forever.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (seen.contains(canonical))
        return;
    seen.insert(canonical);
    for (const QFileInfo& entry : entriesOf(folder)) {
        const QString file = entry.absoluteFilePath();
        if (entry.isDir()) {
            collect(file, wanted, seen, found);
            continue;
        }
        const int dot = file.lastIndexOf(QLatin1Char('.'));
        const QString extension = dot < 0 ? file : file.mid(dot);
        // Case is ignored, so "CLIP.MP4" is found for ".mp4".
        if (extension.compare(wanted, Qt::CaseInsensitive) == 0)
            found.push_back(file.toStdString());
    }
}

} // namespace

// True for a folder as well as a file. Links are followed, so a dangling one does not exist here.
bool FileExist(const char* path)
{
    const QString p = fromNarrow(path);
    return !p.isEmpty() && QFileInfo::exists(p);
}

bool FileExistW(const wchar_t* path)
{
    const QString p = fromWide(path);
    return !p.isEmpty() && QFileInfo::exists(p);
}

bool DirectoryExist(const wchar_t* path)
{
    const QString p = fromWide(path);
    return !p.isEmpty() && QFileInfo(p).isDir();
}

// Permission is tested by really opening the file, which the QFile closes on return.
bool FileReadable(const wchar_t* path)
{
    const QString p = fromWide(path);
    QFile file(p);
    return !p.isEmpty() && QFileInfo(p).isFile() && file.open(QIODevice::ReadOnly);
}

// isFile() must come before open(), because opening for appending would create a missing file.
bool FileWritable(const wchar_t* path)
{
    const QString p = fromWide(path);
    QFile file(p);
    // Append leaves the content as it is.
    return !p.isEmpty() && QFileInfo(p).isFile() && file.open(QIODevice::Append);
}

bool ValidFileName(const wchar_t* name)
{
    if (!name)
        return false;
    const QString text = fromWide(name);
    static const QString refused = QStringLiteral("\"*<>?|");
    // The text may be a whole path: a colon passes only at index 1, as in "C:/clip.mp4". Blanks
    // are fine inside a name ("my clip.mp4") but not at either end of the text or beside a
    // separator ("dir /clip.mp4"). An empty text passes, as there is nothing to refuse.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (refused.contains(c) || (c == QLatin1Char(':') && i != 1))
            return false;
        if (isBlank(c)) {
            const bool atEnd = i == 0 || i == text.size() - 1;
            const bool besideSeparator = (i > 0 && isSeparator(text[i - 1])) ||
                                         (i + 1 < text.size() && isSeparator(text[i + 1]));
            if (atEnd || besideSeparator)
                return false;
        }
    }
    return true;
}

// 0 stands for an empty file, a missing one and a null path alike.
int64_t GetFileSize(const wchar_t* path)
{
    const QString p = fromWide(path);
    return p.isEmpty() ? 0 : QFileInfo(p).size();
}

void createPath(const wchar_t* path)
{
    const QString p = fromWide(path);
    if (!p.isEmpty())
        QDir().mkpath(p);
}

void createPathA(const char* path)
{
    const QString p = fromNarrow(path);
    if (!p.isEmpty())
        QDir().mkpath(p);
}

void deletePath(const wchar_t* path)
{
    removeTree(fromWide(path));
}

void deletePathA(const char* path)
{
    removeTree(fromNarrow(path));
}

void OverReadFiles(const char* folder, std::vector<std::string>& found, const char* extension, bool)
{
    const QString wantedText = QString::fromUtf8(extension);
    const int dot = wantedText.lastIndexOf(QLatin1Char('.'));
    QSet<QString> seen;
    // Only the part from the last dot counts, so "*.mp4" searches for ".mp4". Results are appended
    // to `found`, which is not cleared first.
    collect(QString::fromUtf8(folder), dot < 0 ? wantedText : wantedText.mid(dot), seen, found);
}

std::string Ms2String(int64_t milliseconds, bool withMilliseconds)
{
    if (milliseconds <= 0)
        return withMilliseconds ? "00:00:00.000" : "00:00:00";
    const int64_t wholeSeconds = milliseconds / 1000;
    // Capped before the cast, so that a huge duration cannot overflow the int.
    const int s = wholeSeconds > INT32_MAX ? INT32_MAX : static_cast<int>(wholeSeconds);
    const int rest = static_cast<int>(milliseconds % 1000);
    char text[48];
    // Tens of hours are printed apart from the units and may grow: 100 hours give 10 and 0, so
    // "100:00:00". 3725042 ms is 3725 s and a rest of 42, written "01:02:05.042".
    if (withMilliseconds)
        std::snprintf(text, sizeof text, "%d%d:%02d:%02d.%03d", s / 36000, (s / 3600) % 10,
                      (s % 3600) / 60, s % 60, rest);
    else
        std::snprintf(text, sizeof text, "%d%d:%02d:%02d", s / 36000, (s / 3600) % 10,
                      (s % 3600) / 60, s % 60);
    return text;
}

int64_t String2Ms(const char* text)
{
    if (!text)
        return 0;
    const std::string whole(text);
    const size_t limit = whole.empty() ? 0 : whole.size() - 1;
    // A separator counts only inside the text: after its first and before its last
    // character.
    const auto cut = [&](std::string& rest, char separator, std::string& before) {
        const size_t at = rest.find(separator);
        if (at == std::string::npos || at == 0 || at >= limit)
            return false;
        before = rest.substr(0, at);
        rest = rest.substr(at + 1);
        return true;
    };
    // A part that is no number counts as 0 and does not spoil the others.
    const auto number = [](const std::string& part) -> int64_t {
        bool ok = false;
        const qlonglong value = QString::fromStdString(part).toLongLong(&ok, 10);
        return ok ? value : 0;
    };
    std::string rest = whole;
    std::string first, second, seconds, fraction;
    const bool hasFirst = cut(rest, ':', first);
    const bool hasSecond = hasFirst && cut(rest, ':', second);
    if (!cut(rest, '.', seconds))
        seconds = rest;
    else
        fraction = rest;
    if (!hasFirst)
        first.clear();
    // Two colons make the first part hours: "01:02:05.042" is 3600000 + 120000 + 5000 + 42 =
    // 3725042. With one colon the first part is minutes, so "02:05" gives 125000.
    if (hasSecond)
        return number(first) * 3600000 + number(second) * 60000 + number(seconds) * 1000 +
               number(fraction);
    return number(first) * 60000 + number(seconds) * 1000 + number(fraction);
}

std::wstring AdjustFileSize(uint64_t bytes)
{
    return QZeloUtil::size2String(bytes).toStdWString();
}

} // namespace ombrix
