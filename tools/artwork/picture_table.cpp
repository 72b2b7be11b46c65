/*
 * Reads the tab-separated picture tables into rows. readTables goes through a folder's .tsv files,
 * readTable turns each line into a row, and parseOptions splits what follows the fifth column into
 * keys and values. A bad line adds an entry with its file and line number to the caller's error
 * list and is left out, while reading goes on.
 */
#include "picture_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>

namespace ombrix::artwork {

// A missing key and a value such as "12px" both fail to convert and give the fallback, without an
// error.
int PictureRow::intOption(const QString& key, int fallback) const
{
    bool ok = false;
    const int value = options.value(key).toInt(&ok);
    return ok ? value : fallback;
}

// Each column is scanned by itself, so no value spans a tab. When a key comes twice, the later
// value wins. A failure returns an empty map, just like a row without options, so callers must
// check `error`.
QMap<QString, QString> parseOptions(const QStringList& columns, QString* error)
{
    QMap<QString, QString> options;
    for (const QString& column : columns) {
        int i = 0;
        const int n = column.size();
        while (i < n) {
            while (i < n && column.at(i).isSpace())
                ++i;
            if (i == n)
                break;
            // Only the first '=' separates: a=b=c gives key a and value b=c. In "bold fg=ink" the
            // key would be "bold fg", which the test for a blank refuses.
            const int eq = column.indexOf(QLatin1Char('='), i);
            if (eq < 0) {
                *error = QStringLiteral("option without '=': ") + column.mid(i);
                return {};
            }
            const QString key = column.mid(i, eq - i);
            if (key.isEmpty() || key.contains(QLatin1Char(' '))) {
                *error = QStringLiteral("bad option name in: ") + column.mid(i);
                return {};
            }
            i = eq + 1;
            QString value;
            if (i < n && column.at(i) == QLatin1Char('"')) {
                const int close = column.indexOf(QLatin1Char('"'), i + 1);
                if (close < 0) {
                    *error = QStringLiteral("unclosed quote in option ") + key;
                    return {};
                }
                // There is no escape, so a quoted value cannot hold a double quote itself.
                value = column.mid(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const int start = i;
                while (i < n && !column.at(i).isSpace())
                    ++i;
                value = column.mid(start, i - start);
            }
            options.insert(key, value);
        }
    }
    return options;
}

namespace {

QString cell(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed == QLatin1String("-") ? QString() : trimmed;
}

} // namespace

QVector<PictureRow> readTable(const QString& file, QVector<TableError>& errors)
{
    QVector<PictureRow> rows;
    QFile in(file);
    const QString name = QFileInfo(file).fileName();
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        errors.append({name, QStringLiteral("cannot be read")});
        return rows;
    }
    QTextStream stream(&in);
    stream.setCodec("UTF-8");
    static const QRegularExpression sizePattern(QStringLiteral("^(\\d+)x(\\d+)$"));
    int number = 0;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        // Counted before blank and comment lines are skipped, so the origin matches the line shown
        // in an editor.
        ++number;
        const QString origin = name + QLatin1Char(':') + QString::number(number);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        QStringList columns = line.split(QLatin1Char('\t'));
        // Empty columns vanish here, so a row without an icon or caption needs "-" in that place;
        // otherwise the columns after it move one to the left.
        columns.removeAll(QString()); // several tabs may align the columns
        if (columns.size() < 5) {
            errors.append({origin, QStringLiteral("needs path, kind, size, icon and caption")});
            continue;
        }
        PictureRow row;
        row.origin = origin;
        row.path = columns.at(0).trimmed();
        row.kind = columns.at(1).trimmed();
        row.icon = cell(columns.at(3));
        // The table holds a backslash and an n, which become one real line break.
        row.caption = cell(columns.at(4)).replace(QLatin1String("\\n"), QLatin1String("\n"));
        const auto size = sizePattern.match(columns.at(2).trimmed());
        // toInt gives 0 for a number too large for an int, so this test refuses that as well as
        // 0x20.
        if (!size.hasMatch() || size.captured(1).toInt() <= 0 || size.captured(2).toInt() <= 0) {
            errors.append({origin, QStringLiteral("size must be WxH: ") + columns.at(2)});
            continue;
        }
        row.size = QSize(size.captured(1).toInt(), size.captured(2).toInt());
        if (!row.path.startsWith(QLatin1Char('/')) ||
            !(row.path.endsWith(QLatin1String(".png")) || row.isGif())) {
            errors.append({origin, QStringLiteral("path must start with / and end in .png or "
                                                  ".gif: ") +
                                       row.path});
            continue;
        }
        QString error;
        row.options = parseOptions(columns.mid(5), &error);
        if (!error.isEmpty()) {
            errors.append({origin, error});
            continue;
        }
        rows.append(row);
    }
    return rows;
}

QVector<PictureRow> readTables(const QString& folder, QVector<TableError>& errors)
{
    QVector<PictureRow> all;
    // Maps a path to the origin of the row that claimed it. The first row keeps the path and later
    // ones are dropped; reading the files sorted by name keeps that choice the same on every run.
    QHash<QString, QString> madeBy;
    const QStringList tables =
        QDir(folder).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    if (tables.isEmpty())
        errors.append({folder, QStringLiteral("holds no table")});
    for (const QString& table : tables) {
        for (const PictureRow& row : readTable(folder + QLatin1Char('/') + table, errors)) {
            if (madeBy.contains(row.path)) {
                errors.append({row.origin, row.path + QStringLiteral(" is already made by ") +
                                               madeBy.value(row.path)});
                continue;
            }
            madeBy.insert(row.path, row.origin);
            all.append(row);
        }
    }
    return all;
}

} // namespace ombrix::artwork
