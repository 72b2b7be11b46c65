// The frame of the list documents (the finished files, the download tasks): a "List"
// root whose "item" children are the entries. The documents differ only in what an
// item holds.
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <functional>

namespace ombrix::documents {

// Reads `path` for a change: true only when it parsed and its root holds an element.
bool loadList(const QString& path, QDomDocument& document);

// Reads `path` for its entries, with the same answer. A document that does not parse is
// set aside (setAsideDamaged), one that holds no element is deleted, one that cannot be
// opened is left as it is.
bool readList(const QString& path, QDomDocument& document);

// Appends one item that `fill` completes, making the document when it is missing, or
// anew after setting a damaged one aside. False, and the file untouched, when it is
// there but cannot be opened.
bool appendListItem(const QString& path,
                    const std::function<void(QDomDocument&, QDomElement&)>& fill);

// Moves a document that does not parse out of the way, so that a new one can start while
// the old entries stay for a person to recover: "list.xml" becomes "list.unreadable.xml"
// (or "list.unreadable(1).xml" ...). False when it could not be moved.
bool setAsideDamaged(const QString& path);

// The first item whose `attribute` is `value`; null when none is.
QDomElement findListItem(const QDomElement& root, const QString& attribute, const QString& value);

// Removes the first item whose `attribute` is `value`.
bool removeListItem(const QString& path, const QString& attribute, const QString& value);

// Saves `document` over `path`.
bool saveList(const QDomDocument& document, const QString& path);

} // namespace ombrix::documents
