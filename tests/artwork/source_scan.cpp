#include "source_scan.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace ombrix::test {

QVector<SourceLiteral> stringLiterals(const QString& source, const QString& file)
{
    QVector<SourceLiteral> literals;
    const int n = source.size();
    int line = 1;
    bool joinable = false; // only blanks since the end of the last literal
    int i = 0;
    auto at = [&](int k) { return k < n ? source.at(k) : QChar(); };
    while (i < n) {
        const QChar c = source.at(i);
        if (c == QLatin1Char('\n')) {
            ++line;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('/')) {
            while (i < n && source.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
            const int end = source.indexOf(QLatin1String("*/"), i + 2);
            const int stop = end < 0 ? n : end + 2;
            line += source.mid(i, stop - i).count(QLatin1Char('\n'));
            i = stop;
            continue;
        }
        if (c == QLatin1Char('\'')) { // a character literal, so that '"' is not a string
            ++i;
            while (i < n && source.at(i) != QLatin1Char('\'')) {
                if (source.at(i) == QLatin1Char('\\'))
                    ++i;
                ++i;
            }
            ++i;
            joinable = false;
            continue;
        }
        // A raw string R"delim(...)delim", with any prefix (u8R, uR, LR).
        if (c == QLatin1Char('R') && at(i + 1) == QLatin1Char('"')) {
            const int open = source.indexOf(QLatin1Char('('), i + 2);
            if (open > 0) {
                const QString delim = source.mid(i + 2, open - i - 2);
                const QString close = QLatin1Char(')') + delim + QLatin1Char('"');
                const int end = source.indexOf(close, open + 1);
                const int stop = end < 0 ? n : end + close.size();
                const QString text = source.mid(open + 1, (end < 0 ? n : end) - open - 1);
                if (joinable && !literals.isEmpty())
                    literals.last().text += text;
                else
                    literals.append({file, line, text});
                line += source.mid(i, stop - i).count(QLatin1Char('\n'));
                i = stop;
                joinable = true;
                continue;
            }
        }
        if (c == QLatin1Char('"')) {
            QString text;
            ++i;
            while (i < n && source.at(i) != QLatin1Char('"') && source.at(i) != QLatin1Char('\n')) {
                if (source.at(i) == QLatin1Char('\\') && i + 1 < n) {
                    text += source.at(i + 1);
                    i += 2;
                    continue;
                }
                text += source.at(i++);
            }
            ++i;
            if (joinable && !literals.isEmpty())
                literals.last().text += text;
            else
                literals.append({file, line, text});
            joinable = true;
            continue;
        }
        // Identifiers directly before a literal are prefixes (u8, u, L) or macros such
        // as QStringLiteral(; anything else ends the chance of joining.
        if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            const int start = i;
            while (i < n && (source.at(i).isLetterOrNumber() || source.at(i) == QLatin1Char('_')))
                ++i;
            static const QStringList rawPrefixes = {QStringLiteral("R"), QStringLiteral("u8R"),
                                                    QStringLiteral("uR"), QStringLiteral("UR"),
                                                    QStringLiteral("LR")};
            if (at(i) == QLatin1Char('"') && rawPrefixes.contains(source.mid(start, i - start))) {
                i -= 1; // back to the R, which starts the raw string
                continue;
            }
            joinable = false;
            continue;
        }
        joinable = false;
        ++i;
    }
    return literals;
}

PictureScan scanLiterals(const QVector<SourceLiteral>& literals)
{
    static const QRegularExpression whole(
        QStringLiteral("^/(?:[A-Za-z0-9_ .()+-]+/)*[A-Za-z0-9_ .()+-]+\\.(?:png|gif)$"));
    // The start of an interface picture path that is not whole: "/images/" + name.
    // (Format icons under /format/image/ are named by the format catalogues, not by code.)
    static const QRegularExpression folder(QStringLiteral("^/images?(?:/|$)"));
    // Part of a picture path with its folder cut off: "main/" + name + "_ok.png". A
    // bare file name ("MP4.png") is data, such as a format icon named by a catalogue.
    static const QRegularExpression piece(
        QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*/[A-Za-z0-9_./-]*\\.(?:png|gif)$"));
    PictureScan scan;
    for (const SourceLiteral& literal : literals) {
        const QString& t = literal.text;
        if (whole.match(t).hasMatch())
            scan.paths.append(literal);
        else if (folder.match(t).hasMatch() || piece.match(t).hasMatch())
            scan.fragments.append(literal);
    }
    return scan;
}

PictureScan scanSources(const QString& folder)
{
    PictureScan all;
    QDirIterator it(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const PictureScan one =
            scanLiterals(stringLiterals(QString::fromUtf8(file.readAll()), path));
        for (const SourceLiteral& l : one.paths)
            all.paths.append(l);
        for (const SourceLiteral& l : one.fragments)
            all.fragments.append(l);
    }
    return all;
}

} // namespace ombrix::test
