/*
 * Builds the texts of the track lists: language names by way of QLocale, and the entries of the
 * subtitle choice.
 */
#include "editor/track_names.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

namespace editor {

QString languageName(const char* code)
{
    const QString text = code ? QString::fromUtf8(code).trimmed() : QString();
    if (text.isEmpty())
        return QCoreApplication::translate("editor", "Unknown");
    const QLocale::Language language = QLocale(text).language();
    // QLocale answers with the C locale for a text it cannot interpret, so that result means an
    // unknown code.
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return QCoreApplication::translate("editor", "Unknown");
    return QLocale::languageToString(language);
}

QStringList subtitleEntries(const QStringList& subtitleList)
{
    QStringList entries = subtitleList;
    entries << QCoreApplication::translate("editor", "Closed captions");
    return entries;
}

QString subtitleFileEntry(const QString& path)
{
    // "/home/film.en.srt" gives "[SRT]*": only the last suffix counts.
    return QStringLiteral("[%1]*").arg(QFileInfo(path).suffix().toUpper());
}

} // namespace editor
