// The rows of the picture tables: which picture to make, of which kind and size.
#pragma once

#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace ombrix::artwork {

struct PictureRow
{
    QString path;    // as the code asks for it under Resources, e.g. "/images/btn_OK.png"
    QString kind;    // one of the kinds of kinds.h
    QSize size;      // one frame
    QString icon;    // Material Icons ligature name, empty for none
    QString caption; // visible wording, empty for none; "\n" breaks a line
    QMap<QString, QString> options;
    QString origin; // "table.tsv:12", for messages

    QString option(const QString& key, const QString& fallback = QString()) const
    {
        return options.value(key, fallback);
    }
    int intOption(const QString& key, int fallback) const;
    bool isGif() const { return path.endsWith(QLatin1String(".gif")); }
};

struct TableError
{
    QString origin;
    QString message;
};

// Reads one table; rows that cannot be read go to `errors`.
QVector<PictureRow> readTable(const QString& file, QVector<TableError>& errors);

// Reads every *.tsv of `folder`, in name order; a path made by two rows is an error.
QVector<PictureRow> readTables(const QString& folder, QVector<TableError>& errors);

// Splits the option columns: "key=value key2=\"a value with blanks\"".
QMap<QString, QString> parseOptions(const QStringList& columns, QString* error);

} // namespace ombrix::artwork
