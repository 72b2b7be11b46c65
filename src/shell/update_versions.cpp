#include "shell/update_versions.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace update_versions {

bool isVersion(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"));
    return form.match(text).hasMatch();
}

int compareVersion(const QString& a, const QString& b)
{
    const QString left = a.trimmed();
    const QString right = b.trimmed();
    if (!isVersion(left) || !isVersion(right))
        return -2;
    const QStringList l = left.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    const QStringList r = right.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    for (int i = 0; i < l.size() && i < r.size(); ++i) {
        const int x = l.at(i).toInt(); // too large for an int: 0
        const int y = r.at(i).toInt();
        if (x > y)
            return 1;
        if (x < y)
            return -1;
    }
    return 0;
}

QString getVersionInfo(const QString& notes)
{
    // A repeated version empties its notes again and is listed once more.
    QStringList versions;
    QHash<QString, QStringList> notesOf;
    QString current;
    bool seenHeader = false;
    const QStringList lines = notes.trimmed().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('<')) && line.endsWith(QLatin1Char('>'))) {
            const int close = line.indexOf(QLatin1Char('>'));
            current = line.mid(1, close - 1);
            versions.append(current);
            notesOf[current].clear();
            seenHeader = true;
        } else if (seenHeader) {
            notesOf[current].append(line);
        }
    }
    QString html;
    for (const QString& version : versions) {
        if (compareVersion(version, kOwnVersion) <= 0)
            continue;
        html += QStringLiteral("<font size=\"5\" color=\"green\">%1</font><br/>")
                    .arg(version.toHtmlEscaped());
        const QStringList& items = notesOf[version];
        for (int i = 0; i < items.size(); ++i)
            html += QStringLiteral("%1. %2<br/>").arg(i + 1).arg(items.at(i).toHtmlEscaped());
        html += QStringLiteral("<br/>");
    }
    return html;
}

} // namespace update_versions
