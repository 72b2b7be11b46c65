/*
 * Runs the chooser on small documents that the fixture writes: a recent list of F0 to F2, a video
 * catalogue of F3 to F14 and a profile for each of the fifteen formats. A test double-clicks a
 * tile and follows the pick to the remembered format, the three signals, the Recent page and the
 * stored recent list. Tests that need other contents write them before they create the chooser,
 * since it has to find them when it loads its pages. The screen shows the newest format first,
 * while the document keeps the oldest first.
 */
#include "formats/choosers/format_chooser.h"
#include "formats/choosers/format_chooser_item.h"
#include "formats/choosers/format_chooser_page.h"
#include "formats/data/item_chunk.h"

#include "resource_file.h"

#include "foundation/widgets/image_button.h"

#include <QDomDocument>
#include <QDomElement>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// `to` is exclusive: items(0, 3) gives F0, F1 and F2, and items(3, 15) goes on from F3 without an
// overlap.
QByteArray items(int from, int to)
{
    QByteArray text;
    for (int i = from; i < to; ++i)
        text += "<item imagename=\"F" + QByteArray::number(i) + ".png\" itemname=\"F" +
                QByteArray::number(i) + "\" relevantfile=\"F" + QByteArray::number(i) + ".xml\"/>";
    return text;
}

class FormatChooser : public testing::Test
{
protected:
    void SetUp() override
    {
        m_recent.write("<default>" + items(0, 3) + "</default>");
        m_video.write("<default>" + items(3, 15) + "</default>");
        for (int i = 0; i < 15; ++i) {
            // Held by pointer, so that the vector can grow without moving a ResourceFile. Profile
            // i carries the extension "e" plus i, which lets a test tell from a signal whose
            // profile was read.
            m_profiles.emplace_back(
                std::make_unique<ResourceFile>(QStringLiteral("/format/XML/F%1.xml").arg(i)));
            m_profiles.back()->write("<P><VIDIO_FOMAT_INFO V_Extend=\"e" + QByteArray::number(i) +
                                     "\"/></P>");
        }
    }

    // Picks the tile of `page` whose item name is `name`, as a double click does.
    void pick(QKWFormatWIdget& chooser, QKWFormatWIdget::Page page, const QString& name)
    {
        for (QKWFormatItem* item : chooser.page(page)->items()) {
            if (item->itemname() == name) {
                QTest::mouseDClick(item, Qt::LeftButton, {}, QPoint(5, 5));
                // Stops at the first match: a pick can add or drop tiles, so the walk must not go
                // on over the list it began with.
                return;
            }
        }
        // This failure does not end the test; the expectations after the pick still run and may
        // fail as well.
        ADD_FAILURE() << "no tile " << name.toStdString();
    }

    static QStringList names(const QList<QKWFormatItem*>& tiles)
    {
        QStringList result;
        for (const QKWFormatItem* tile : tiles)
            result.append(tile->itemname());
        return result;
    }

    // Reads the file afresh, so it shows what was saved and not what the chooser holds in memory.
    // The names come in document order, which is oldest first.
    QStringList storedRecent() const
    {
        QStringList result;
        QDomDocument document;
        document.setContent(m_recent.read());
        for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement())
            result.append(e.attribute(QStringLiteral("itemname")));
        return result;
    }

    ResourceFile m_recent{QStringLiteral("/format/recent.xml")};
    ResourceFile m_video{QStringLiteral("/format/video.xml")};
    ResourceFile m_default{QStringLiteral("/format/default.xml")};
    std::vector<std::unique_ptr<ResourceFile>> m_profiles;
};

TEST_F(FormatChooser, OpensOnRecentNewestFirst)
{
    QKWFormatWIdget chooser;
    EXPECT_EQ(chooser.size(), QSize(552, 282));
    EXPECT_EQ(chooser.tabs()->currentIndex(), QKWFormatWIdget::Recent);
    EXPECT_FALSE(chooser.categoryButton(QKWFormatWIdget::Recent)->isEnabled());
    EXPECT_TRUE(chooser.categoryButton(QKWFormatWIdget::Video)->isEnabled());
    // The document lists F0, F1, F2; its last entry is the newest and so stands first on the page.
    EXPECT_EQ(names(chooser.page(QKWFormatWIdget::Recent)->shownItems()),
              QStringList({"F2", "F1", "F0"}));
    QTest::mouseClick(chooser.categoryButton(QKWFormatWIdget::Video), Qt::LeftButton);
    EXPECT_EQ(chooser.tabs()->currentIndex(), QKWFormatWIdget::Video);
    EXPECT_FALSE(chooser.categoryButton(QKWFormatWIdget::Video)->isEnabled());
    EXPECT_TRUE(chooser.categoryButton(QKWFormatWIdget::Recent)->isEnabled());
}

TEST_F(FormatChooser, PickRemembersReportsAndRecords)
{
    QKWFormatWIdget chooser;
    QSignalSpy selected(&chooser, &QKWFormatWIdget::emitSendSelectFormat);
    QSignalSpy chosen(&chooser, &QKWFormatWIdget::emitChooseFormat);
    QSignalSpy icons(&chooser, &QKWFormatWIdget::emitChooseItemPath);
    // A receiver that hides the chooser does not cut the pick short.
    QObject::connect(&chooser, &QKWFormatWIdget::emitSendSelectFormat, &chooser, &QWidget::hide);
    pick(chooser, QKWFormatWIdget::Video, QStringLiteral("F7"));

    EXPECT_EQ(g_itemChunk.itemname, "F7");
    // A separate object filled by Init() also gets F7, so the pick can be read back beyond
    // g_itemChunk.
    GobelItemChunk stored;
    stored.Init();
    EXPECT_EQ(stored.relevantfile, "F7.xml");
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), "F7.xml");
    EXPECT_EQ(selected.at(0).at(1).toString(), "e7");
    ASSERT_EQ(chosen.count(), 1);
    // The item name and the extension from the profile, joined by "---".
    EXPECT_EQ(chosen.at(0).at(0).toString(), "F7---e7");
    ASSERT_EQ(icons.count(), 1);
    EXPECT_EQ(icons.at(0).at(0).toString(), "/format/image/F7.png");
    EXPECT_EQ(names(chooser.page(QKWFormatWIdget::Recent)->shownItems()),
              QStringList({"F7", "F2", "F1", "F0"}));
    // The new format goes to the end of the document, though it is the first tile on the page.
    EXPECT_EQ(storedRecent(), QStringList({"F0", "F1", "F2", "F7"}));
}

TEST_F(FormatChooser, RepickShowsTheTileFirstAndKeepsTheDocument)
{
    QKWFormatWIdget chooser;
    const QByteArray before = m_recent.read();
    // Picking F0 moves its tile to the front: F0, F2, F1. F3 is new and goes before it, and the
    // second pick of F3 changes nothing. The document gains F3 at its end and otherwise keeps its
    // order.
    pick(chooser, QKWFormatWIdget::Recent, QStringLiteral("F0"));
    pick(chooser, QKWFormatWIdget::Video, QStringLiteral("F3"));
    pick(chooser, QKWFormatWIdget::Video, QStringLiteral("F3"));
    EXPECT_EQ(chooser.page(QKWFormatWIdget::Recent)->items().size(), 4);
    EXPECT_EQ(names(chooser.page(QKWFormatWIdget::Recent)->shownItems()),
              QStringList({"F3", "F0", "F2", "F1"}));
    EXPECT_EQ(storedRecent(), QStringList({"F0", "F1", "F2", "F3"}));
}

// The oldest tile leaves the list, the layout and the screen, also after a re-pick.
TEST_F(FormatChooser, FullRecentListDropsTheSameTileEverywhere)
{
    // Ten entries fill the list, so the next new format pushes one out.
    m_recent.write("<default>" + items(0, 10) + "</default>");
    QKWFormatWIdget chooser;
    chooser.show();
    QKWFormatTypeWidget* recent = chooser.page(QKWFormatWIdget::Recent);
    QPointer<QKWFormatItem> oldest = recent->items().first();
    // This brings F0 to the front of the page but leaves it first in the document. The document
    // decides which tile is the oldest, so F12 pushes out F0 and F1 becomes the first entry.
    pick(chooser, QKWFormatWIdget::Recent, QStringLiteral("F0"));
    pick(chooser, QKWFormatWIdget::Video, QStringLiteral("F12"));
    // A deferred deletion waits for an event loop, and none runs here. It is delivered by hand so
    // that the QPointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldest.isNull()) << "the dropped tile is gone from the screen";
    EXPECT_EQ(recent->items().size(), 10);
    EXPECT_EQ(recent->shownItems().size(), 10);
    EXPECT_FALSE(names(recent->shownItems()).contains(QStringLiteral("F0")));
    EXPECT_EQ(names(recent->shownItems()).first(), "F12");
    EXPECT_EQ(storedRecent().first(), "F1");
}

TEST_F(FormatChooser, HandMadeLongListStaysAtItsLength)
{
    // Two more than a full list. The pick of F13 adds one entry and drops one, so twelve remain;
    // the list is not cut down to ten.
    m_recent.write("<default>" + items(0, 12) + "</default>");
    QKWFormatWIdget chooser;
    pick(chooser, QKWFormatWIdget::Video, QStringLiteral("F13"));
    EXPECT_EQ(chooser.page(QKWFormatWIdget::Recent)->items().size(), 12);
    EXPECT_EQ(storedRecent().size(), 12);
}

TEST_F(FormatChooser, UnreadableProfileMakesASilentPick)
{
    // Two ways to have no usable profile: a root without children for F5 and no file at all for
    // F6.
    m_profiles[5]->write("<P/>");
    m_profiles[6]->remove();
    QKWFormatWIdget chooser;
    QSignalSpy chosen(&chooser, &QKWFormatWIdget::emitChooseFormat);
    QSignalSpy icons(&chooser, &QKWFormatWIdget::emitChooseItemPath);
    pick(chooser, QKWFormatWIdget::Video, QStringLiteral("F5"));
    pick(chooser, QKWFormatWIdget::Video, QStringLiteral("F6"));
    EXPECT_EQ(chosen.count(), 0);
    // The icon is reported even when the profile gives nothing; only the format signal and the
    // recent entry are left out.
    EXPECT_EQ(icons.count(), 2);
    EXPECT_EQ(g_itemChunk.itemname, "F6") << "the remembered format still changes";
    EXPECT_EQ(chooser.page(QKWFormatWIdget::Recent)->items().size(), 3);
}

TEST_F(FormatChooser, ProfileWithoutFormatKeepsTheLastExtension)
{
    // The root has a child, so the profile counts as readable, but there is no element to take an
    // extension from.
    m_profiles[4]->write("<P><STANDARD_QUALITY_VALUE/></P>");
    QKWFormatWIdget chooser;
    QSignalSpy chosen(&chooser, &QKWFormatWIdget::emitChooseFormat);
    pick(chooser, QKWFormatWIdget::Video, QStringLiteral("F4"));
    pick(chooser, QKWFormatWIdget::Video, QStringLiteral("F3"));
    pick(chooser, QKWFormatWIdget::Video, QStringLiteral("F4"));
    ASSERT_EQ(chosen.count(), 3);
    // Nothing has been read before the first pick, so the part after "---" is empty. F3 then
    // brings "e3", which the second pick of F4 still reports.
    EXPECT_EQ(chosen.at(0).at(0).toString(), "F4---");
    EXPECT_EQ(chosen.at(2).at(0).toString(), "F4---e3");
}

TEST_F(FormatChooser, DamagedCatalogueIsDeletedAndItsPageEmpty)
{
    // Cut off in the middle of a tag, so it cannot be parsed; loading it removes the file.
    m_video.write("<default><item");
    QKWFormatWIdget chooser;
    EXPECT_TRUE(chooser.page(QKWFormatWIdget::Video)->items().isEmpty());
    EXPECT_FALSE(m_video.exists());
    // A well-formed catalogue again: the unknown element makes no tile, and the item without
    // attributes makes one that has no icon.
    m_video.write("<default><item/><other/></default>");
    QKWFormatWIdget again;
    ASSERT_EQ(again.page(QKWFormatWIdget::Video)->items().size(), 1);
    EXPECT_FALSE(again.page(QKWFormatWIdget::Video)->items().first()->hasIcon());
}

TEST_F(FormatChooser, PressingATileReleasesTheOtherOfItsPage)
{
    QKWFormatWIdget chooser;
    chooser.show();
    const QList<QKWFormatItem*> video = chooser.page(QKWFormatWIdget::Video)->items();
    const QList<QKWFormatItem*> recent = chooser.page(QKWFormatWIdget::Recent)->items();
    QTest::mousePress(recent.at(0), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(video.at(0), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(video.at(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(video.at(0)->mouseState(), QKWFormatItem::Normal);
    EXPECT_EQ(video.at(1)->mouseState(), QKWFormatItem::Pressed);
    EXPECT_EQ(recent.at(0)->mouseState(), QKWFormatItem::Pressed) << "pages do not meet";
    // Sent directly, because the real pointer is not on the tile. A pressed tile must not fall
    // back to its normal look when the pointer leaves.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(video.at(1), &leave);
    EXPECT_EQ(video.at(1)->mouseState(), QKWFormatItem::Pressed);
}

} // namespace
