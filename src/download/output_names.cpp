/*
 * Turns titles, extensions and addresses from outside into text that file names, documents and
 * requests can hold. For files, the text is cleaned first, and the resulting path is then tested
 * against the disk, the scratch files of running downloads and the caller's own test. A returned
 * name is only found free, not reserved, so another program may still take it before the caller
 * creates the file.
 */
#include "download/output_names.h"

#include "download/range_downloader.h"
#include "foundation/documents/xml_document.h"
#include "foundation/util/exclusive_files.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cerrno>

namespace ombrix::download {

namespace {

// Counts the base name alone: the dot and up to 8 ASCII characters of extension bring it to 209
// bytes, before any "(n)".
constexpr int kTitleBytes = 200;

// Other_Format covers invisible characters such as the right-to-left override U+202E, which can
// make a name read differently from what it is.
bool isRefused(QChar c)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    return c.unicode() < 0x20 || c.unicode() == 0x7f || refused.contains(c) ||
           c.category() == QChar::Other_Format;
}

QString inFolder(const QString& folder, const QString& name)
{
    // cleanPath also folds the double slash that a folder ending in "/" would give.
    return QDir::cleanPath(folder + QLatin1Char('/') + name);
}

// A name whose download is under way, in this program or another, is no free name
// either: the scratch files of that download are there.
bool scratchTaken(const QString& path)
{
    const QStringList scratch = DownloadingDownThread::scratchNames(path);
    return std::any_of(scratch.begin(), scratch.end(),
                       [](const QString& name) { return ombrix::files::ownFileSize(name) >= 0; });
}

} // namespace

QString safeTitle(const QString& title)
{
    // A character that the documents cannot hold (U+FFFE, U+FFFF, half of a character) is
    // U+FFFD here already, as the documents keep it: the name on the disk is the one they
    // keep.
    QString out;
    for (int i = 0; i < title.size(); ++i) {
        const QChar c = title.at(i);
        // Whole pairs are taken first, since either half alone would be replaced further down.
        if (c.isHighSurrogate() && i + 1 < title.size() && title.at(i + 1).isLowSurrogate()) {
            out += c;
            out += title.at(++i);
        } else if (isRefused(c)) {
            out += QLatin1Char(' ');
        } else {
            out += c.isSurrogate() || !isXmlCharacter(c.unicode())
                       ? QChar(QChar::ReplacementCharacter)
                       : c;
        }
    }
    // Runs of blanks shrink to one, so "a / b" ends up as "a b".
    out = out.simplified();
    // Dots and blanks are stripped in one loop because removing one can uncover the other: ". .x"
    // becomes "x", and "..." becomes empty and so "video".
    while (out.startsWith(QLatin1Char('.')) || out.startsWith(QLatin1Char(' ')))
        out.remove(0, 1);
    while (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    // Cut on a character boundary so that the UTF-8 name stays within the limit.
    while (out.toUtf8().size() > kTitleBytes) {
        // Removes one UTF-16 unit at a time; if that splits a pair, the high half left behind goes
        // too.
        out.chop(1);
        if (!out.isEmpty() && out.at(out.size() - 1).isHighSurrogate())
            out.chop(1);
    }
    out = out.trimmed();
    return out.isEmpty() ? QStringLiteral("video") : out;
}

QString safeExtension(const QString& extension)
{
    // Filtered before it is cut: ".MP4?x=1" gives "mp4x1".
    QString out;
    for (const QChar c : extension)
        if (c.unicode() < 0x80 && c.isLetterOrNumber())
            out += c.toLower();
    out.truncate(8);
    return out.isEmpty() ? QStringLiteral("mp4") : out;
}

OutputName freeOutputName(const QString& folder, const QString& title, const QString& extension,
                          const TakenTest& taken)
{
    // Built by concatenation: a title holding "%1" stays as it is.
    const QString name = safeTitle(title) + QLatin1Char('.') + safeExtension(extension);
    // The taken test is optional, and calling an empty std::function would throw, hence the check
    // before the call.
    const QString path =
        ombrix::files::freePath(inFolder(folder, name), [&taken](const QString& candidate) {
            return scratchTaken(candidate) || (taken && taken(candidate));
        });
    // Read back from the path, so that a "(n)" added to find a free name shows in the display name
    // too.
    return {path, path.isEmpty() ? QString() : QFileInfo(path).fileName()};
}

QString freeSegmentName(const QString& folder, const QString& extension, int& number,
                        const TakenTest& taken)
{
    const QString ext = safeExtension(extension);
    // A link that leads nowhere is no free name: writing to it would make its target.
    for (;;) {
        // The number moves on even when the name is refused: starting at 3 with ZQtemp3 in use,
        // the result is ZQtemp4 and number is left at 5.
        const QString path = inFolder(folder, QStringLiteral("ZQtemp") + QString::number(number++) +
                                                  QLatin1Char('.') + ext);
        // 0 means free and EEXIST means try the next number. Any other error would come back for
        // every number, so the search ends there instead of looping for ever.
        const int state = ombrix::files::nameState(path);
        if (state != 0 && state != EEXIST)
            return {};
        if (state == 0 && !scratchTaken(path) && !(taken && taken(path)))
            return path;
    }
}

QString freeListName(const QString& output)
{
    const int dot = output.lastIndexOf(QLatin1Char('.'));
    const int slash = output.lastIndexOf(QLatin1Char('/'));
    // A dot counts only after the last slash: "/v.1/clip.mp4" gives "/v.1/clip", and "/v.1/clip"
    // stays whole.
    const QString stem = dot > slash ? output.left(dot) : output;
    return ombrix::files::freePath(stem + QStringLiteral(".tmp"));
}

QByteArray joinListLine(const QString& path)
{
    QString quoted = path;
    // Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QByteArray("file '") + quoted.toUtf8() + QByteArray("'\r\n");
}

QString enteredAddress(const QString& typed)
{
    QString out;
    out.reserve(typed.size());
    const auto encode = [&out](const QString& character) {
        // Works on UTF-8 bytes, two hex digits each: a tab becomes "%09" and U+FFFF becomes
        // "%EF%BF%BF". The cast keeps bytes above 0x7f from turning negative.
        for (const char byte : character.toUtf8())
            out += QStringLiteral("%%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
    };
    for (int i = 0; i < typed.size(); ++i) {
        const QChar c = typed.at(i);
        if (c.isHighSurrogate() && i + 1 < typed.size() && typed.at(i + 1).isLowSurrogate()) {
            const uint code = QChar::surrogateToUcs4(c, typed.at(i + 1));
            // i++ steps over the low half, which would otherwise be met again as a lone one.
            const QString pair = typed.mid(i++, 2);
            if (QChar::isNonCharacter(code))
                encode(pair);
            else
                out += pair;
        } else if (c.isSurrogate()) {
            encode(QString(QChar(QChar::ReplacementCharacter)));
        } else if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f) ||
                   c.isNonCharacter()) {
            encode(QString(c));
        } else {
            // A percent sign passes unchanged, so text that is already encoded is not encoded
            // twice.
            out += c;
        }
    }
    return out;
}

QByteArray encodedAddress(const QString& address)
{
    // The host is the exception to percent-encoding: QUrl writes its non-ASCII labels in Punycode.
    return QUrl(address.trimmed(), QUrl::TolerantMode).toEncoded();
}

} // namespace ombrix::download
