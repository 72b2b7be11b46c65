/*
 * Reads, changes and saves XML documents made of "item" entries under one root. Every change is a
 * full round: the file is parsed, the tree altered in memory and the whole document written back
 * through saveList. The XmlRead result steers each function: loadList only reports failure,
 * readList also clears away what it cannot use, and appendListItem starts a new list where it can.
 * Nothing here locks a file between reading and saving, so two overlapping changes to one document
 * would keep only the later.
 */
#include "foundation/documents/list_document.h"

#include "foundation/documents/documents_log.h"
#include "foundation/documents/xml_document.h"
#include "foundation/util/exclusive_files.h"

#include <QFile>

namespace ombrix::documents {
namespace {

// The root of a document that was read as `read`: one that was missing or unparsable
// starts anew with its declaration.
QDomElement listRoot(QDomDocument& document, XmlRead read)
{
    if (read == XmlRead::Missing || read == XmlRead::Unparsable) {
        document.clear();
        document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                                  QStringLiteral("version='1.0'")));
    }
    // A document that parsed without entries keeps its own root, and the new item goes under it.
    QDomElement root = document.documentElement();
    if (root.isNull()) {
        root = document.createElement(QStringLiteral("List"));
        document.appendChild(root);
    }
    return root;
}

} // namespace

bool loadList(const QString& path, QDomDocument& document)
{
    if (readXmlDocument(path, document) == XmlRead::Ok)
        return true;
    qCDebug(lcDocuments) << "XML_________error!";
    return false;
}

bool readList(const QString& path, QDomDocument& document)
{
    switch (readXmlDocument(path, document)) {
    case XmlRead::Missing:
        return false;
    case XmlRead::Unparsable:
        qCDebug(lcDocuments) << "XML_________error!";
        if (!setAsideDamaged(path))
            QFile::remove(path);
        return false;
    case XmlRead::Empty:
        qCDebug(lcDocuments) << "XML_________error!";
        QFile::remove(path);
        return false;
    case XmlRead::Ok:
        break;
    }
    return true;
}

bool appendListItem(const QString& path,
                    const std::function<void(QDomDocument&, QDomElement&)>& fill)
{
    QDomDocument document;
    const XmlRead read = readXmlDocument(path, document);
    // Missing also covers a file that exists but cannot be opened, so existence is asked
    // separately.
    if (read == XmlRead::Missing && QFile::exists(path))
        return false; // there, but not readable: not ours to replace
    if (read == XmlRead::Unparsable && !setAsideDamaged(path))
        return false; // its entries would be lost
    QDomElement root = listRoot(document, read);
    QDomElement item = document.createElement(QStringLiteral("item"));
    // The item is filled before it joins the tree; the document is passed along because child
    // elements must be created by it.
    fill(document, item);
    root.appendChild(item);
    return saveList(document, path);
}

bool setAsideDamaged(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // The dot counts only after the last slash: "/a.b/list" becomes "/a.b/list.unreadable", not a
    // name in another folder.
    const QString aside =
        dot > path.lastIndexOf(QLatin1Char('/'))
            ? QString(path.left(dot) + QStringLiteral(".unreadable") + path.mid(dot))
            : QString(path + QStringLiteral(".unreadable"));
    QString saved;
    QString error;
    // The name really taken comes back in `saved`, as it can carry a number when the plain one is
    // in use.
    if (!files::publishFile(path, aside, &saved, &error)) {
        qCDebug(lcDocuments).noquote() << "cannot set the damaged" << path << "aside:" << error;
        return false;
    }
    qCDebug(lcDocuments).noquote() << path << "could not be read; it is kept as" << saved;
    return true;
}

QDomElement findListItem(const QDomElement& root, const QString& attribute, const QString& value)
{
    for (QDomElement item = root.firstChildElement(QStringLiteral("item")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("item"))) {
        // A missing attribute reads as an empty string, so an empty `value` also finds an item
        // without the attribute.
        if (item.attribute(attribute) == value)
            return item;
    }
    return {};
}

// False when the document cannot be loaded, which includes one without entries, or cannot be
// saved. When no item matches, the document is saved unchanged and the answer is that of the save.
bool removeListItem(const QString& path, const QString& attribute, const QString& value)
{
    QDomDocument document;
    if (!loadList(path, document))
        return false;
    QDomElement root = document.documentElement();
    const QDomElement item = findListItem(root, attribute, value);
    if (!item.isNull())
        root.removeChild(item);
    return saveList(document, path);
}

// The shared way out for every change, so all list documents are written alike and report a failed
// save with the same message.
bool saveList(const QDomDocument& document, const QString& path)
{
    return saveXmlDocument(document, path,
                           QStringLiteral("error::ParserXML->writeOperateXml->file.open\n"));
}

} // namespace ombrix::documents
