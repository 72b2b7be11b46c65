// The second chooser's catalogue "/format.xml": the tiles of each category, their
// favourite flags, and the favourites list, read once and written back whole.
#pragma once

#include <QDomDocument>
#include <QHash>
#include <QString>
#include <QVector>

#include <vector>

struct CatalogueTile
{
    QString filePath; // icon path under the Resources folder; the tile's identity
    QString itemName; // shown up to its first "---"
    bool favorite = false;
};

class DeviceCatalogue
{
public:
    static QString path();

    // Reads the document; an unreadable one leaves the catalogue empty and unsaveable.
    void load(const QString& file);
    bool isUsable() const { return m_usable; }

    // The tiles of one category element, groups of three children (icon path, item
    // name, "true" for a favourite); for "Favorite", pairs (icon path, item name), all
    // favourites. A group cut short still gives a tile.
    QVector<CatalogueTile> tiles(const QString& category) const;

    // Reads the file again, writes each listed category's flags into its groups, in
    // order, replaces the favourites element by `favorites` as the root's last child,
    // and saves the document once. Categories that are not listed keep their flags.
    bool save(const QString& file, const QHash<QString, std::vector<bool>>& flags,
              const QVector<CatalogueTile>& favorites);

    // The text before the first "---", or the whole name.
    static QString shownName(const QString& itemName);

private:
    QDomDocument m_document;
    bool m_usable = false;
};
