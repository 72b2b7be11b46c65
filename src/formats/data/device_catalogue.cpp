/*
 * Reads the tile catalogue into a DOM document, lists tiles from it and writes favourite flags
 * back. Children of a category are understood by position, not by tag name, so reading and saving
 * must step through them in the same way. Call load before tiles; save loads the file itself.
 */
#include "formats/data/device_catalogue.h"
#include "foundation/documents/xml_document.h"

#include "formats/data/xml_file.h"
#include "formats/formats_log.h"

#include "foundation/util/zelo_util.h"

#include <QDomElement>

namespace {

const QString kFavorite = QStringLiteral("Favorite");

// Replaces the text in place. An empty element has a null first child, and inserting before null
// puts the new text node first.
void setText(QDomDocument& document, QDomElement& element, const QString& text)
{
    QDomNode first = element.firstChild();
    if (first.isText()) {
        first.setNodeValue(text);
        return;
    }
    element.insertBefore(document.createTextNode(text), first);
}

} // namespace

QString DeviceCatalogue::path()
{
    return QZeloUtil::getResourcePath() + QStringLiteral("/format.xml");
}

// "A---B---C" is shown as "A", and a name that starts with the dashes is shown as empty.
QString DeviceCatalogue::shownName(const QString& itemName)
{
    const int cut = itemName.indexOf(QStringLiteral("---"));
    return cut < 0 ? itemName : itemName.left(cut);
}

void DeviceCatalogue::load(const QString& file)
{
    formats::XmlFile read = formats::readXmlFile(file);
    m_document = read.document;
    const QDomElement root = m_document.documentElement();
    // The document is kept even when it fails this test, so the other methods check m_usable
    // before relying on it.
    m_usable = read.parsed && !root.firstChildElement().isNull();
    if (read.parsed && !m_usable)
        qCDebug(lcFormats) << "catalogue without categories" << file;
}

QVector<CatalogueTile> DeviceCatalogue::tiles(const QString& category) const
{
    QVector<CatalogueTile> result;
    if (!m_usable)
        return result;
    const bool favorites = category == kFavorite;
    const QDomElement element = m_document.documentElement().firstChildElement(category);
    // The loop body advances `e` itself, by two children for favourites and three otherwise. Past
    // the end, a null element yields empty text and null siblings, so four children in an ordinary
    // category give two tiles, the second without a name or star.
    for (QDomElement e = element.firstChildElement(); !e.isNull();) {
        CatalogueTile tile;
        tile.filePath = e.text();
        e = e.nextSiblingElement();
        tile.itemName = e.text();
        e = e.nextSiblingElement();
        if (favorites) {
            tile.favorite = true;
        } else {
            // Only the exact lowercase text counts; "True" or an empty flag means not a favourite.
            tile.favorite = e.text() == QLatin1String("true");
            e = e.nextSiblingElement();
        }
        result.append(tile);
    }
    return result;
}

bool DeviceCatalogue::save(const QString& file, const QHash<QString, std::vector<bool>>& flags,
                           const QVector<CatalogueTile>& favorites)
{
    // The flags go into the document as it is now on disk; one that has become
    // unreadable is not replaced.
    load(file);
    if (!m_usable)
        return false;
    QDomElement root = m_document.documentElement();
    for (auto it = flags.begin(); it != flags.end(); ++it) {
        QDomElement flag = root.firstChildElement(it.key()).firstChildElement();
        // The flag is the third child of a group, so this starts at index 2 and the loop continues
        // at 5, 8 and so on. The flags must therefore be in the order tiles() returned. Groups
        // beyond the end of the list keep their flags, and a missing category ends at the first
        // null check.
        flag = flag.nextSiblingElement().nextSiblingElement();
        for (bool favorite : it.value()) {
            if (flag.isNull())
                break;
            setText(m_document, flag, favorite ? QStringLiteral("true") : QStringLiteral("false"));
            flag = flag.nextSiblingElement().nextSiblingElement().nextSiblingElement();
        }
    }
    // Removes repeated favourites elements too, searching afresh after each removal.
    while (!root.firstChildElement(kFavorite).isNull())
        root.removeChild(root.firstChildElement(kFavorite));
    QDomElement list = m_document.createElement(kFavorite);
    // Icon path before name, the order in which tiles() reads the pairs back.
    for (const CatalogueTile& tile : favorites) {
        QDomElement filePath = m_document.createElement(QStringLiteral("filepath"));
        filePath.appendChild(m_document.createTextNode(tile.filePath));
        list.appendChild(filePath);
        QDomElement name = m_document.createElement(QStringLiteral("name"));
        name.appendChild(m_document.createTextNode(tile.itemName));
        list.appendChild(name);
    }
    root.appendChild(list);
    return saveXmlDocument(m_document, file,
                           QStringLiteral("error::ParserXML->writeOperateXml->file.open\n"));
}
