// The finished document "downlaodedlist.xml": one item per finished download, and per
// Convert input renamed in place, from which the Download page's Finished list is
// rebuilt at every start.
//
//   <List>
//     <item filepath="..." url="..." converterformat="..."/>
//   </List>
#pragma once

#include <QString>
#include <QVector>

struct FinishedRecord
{
    QString filePath;
    QString url;
    QString converterFormat;
};

namespace ombrix::documents {

QString finishedDocumentPath();

// Appends an item, making the document when it is missing or damaged.
bool appendFinished(const QString& document, const FinishedRecord& record);
// Removes the first item of filePath.
bool removeFinished(const QString& document, const QString& filePath);

// The items whose files still exist, in order; the others are dropped from the
// document. A document that does not parse, or holds no element, is deleted; one that
// cannot be opened is left as it is.
QVector<FinishedRecord> readFinished(const QString& document);

} // namespace ombrix::documents
