/*
 * Loads, queries and saves a small catalogue through DeviceCatalogue, using a replaced format.xml.
 * The fixture writes the sample and loads it before each test; saving is then judged by loading
 * the file into a second catalogue and by looking at the raw document. Damaged or missing files
 * must give no tiles and must not be written.
 */
#include "formats/data/device_catalogue.h"

#include "resource_file.h"

#include <QDomElement>

#include <gtest/gtest.h>

namespace {

// The sample holds the awkward forms on purpose: Favorite stands first and has no flags, a comment
// lies between groups, one flag is "True", the Audio group lacks its flag, and a second Video
// element must be ignored.
const QByteArray kCatalogue = R"(<list>
  <Favorite><filepath>/format/image/B.png</filepath><name>B---b</name></Favorite>
  <Video>
    <f>/format/image/A.png</f><n>A Video---mp4</n><s>false</s>
    <!-- comments between the groups are skipped -->
    <f>/format/image/B.png</f><n>B</n><s>True</s>
    <f>/format/image/C.png</f><n>C</n><s>true</s>
  </Video>
  <Audio><f>/format/image/D.png</f><n>D</n></Audio>
  <Video><f>/format/image/X.png</f><n>X</n><s>true</s></Video>
</list>)";

class DeviceCatalogueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture's ResourceFile has already kept the shipped content when it was constructed,
        // so overwriting the file here loses nothing.
        m_file.write(kCatalogue);
        m_catalogue.load(m_file.file());
    }

    ResourceFile m_file{QStringLiteral("/format.xml")};
    DeviceCatalogue m_catalogue;
};

TEST_F(DeviceCatalogueTest, ReadsGroupsOfThreeFromTheFirstElement)
{
    const QVector<CatalogueTile> video = m_catalogue.tiles(QStringLiteral("Video"));
    ASSERT_EQ(video.size(), 3);
    EXPECT_EQ(video.at(0).filePath, "/format/image/A.png");
    EXPECT_EQ(video.at(0).itemName, "A Video---mp4");
    EXPECT_FALSE(video.at(0).favorite);
    EXPECT_FALSE(video.at(1).favorite) << "only \"true\" is a favourite";
    EXPECT_TRUE(video.at(2).favorite);

    const QVector<CatalogueTile> audio = m_catalogue.tiles(QStringLiteral("Audio"));
    ASSERT_EQ(audio.size(), 1) << "a group cut short still gives a tile";
    EXPECT_FALSE(audio.at(0).favorite);

    // Favorite holds pairs of path and name, so its tiles are marked as favourites without a flag
    // to read.
    const QVector<CatalogueTile> favorites = m_catalogue.tiles(QStringLiteral("Favorite"));
    ASSERT_EQ(favorites.size(), 1);
    EXPECT_EQ(favorites.at(0).itemName, "B---b");
    EXPECT_TRUE(favorites.at(0).favorite);
    EXPECT_TRUE(m_catalogue.tiles(QStringLiteral("TV")).isEmpty());
    EXPECT_TRUE(m_catalogue.tiles(QStringLiteral("video")).isEmpty());
}

TEST_F(DeviceCatalogueTest, SaveWritesFlagsAndPutsFavoritesLast)
{
    // The second name contains "&" and "<b>", which must be escaped on writing to come back
    // unchanged.
    const QVector<CatalogueTile> favorites = {
        {QStringLiteral("/format/image/C.png"), QStringLiteral("C"), true},
        {QStringLiteral("/format/image/A.png"), QStringLiteral("A & <b>"), true}};
    // The flags of a category go to its tiles by position: here A becomes true, B false and C
    // true.
    ASSERT_TRUE(m_catalogue.save(m_file.file(), {{QStringLiteral("Video"), {true, false, true}}},
                                 favorites));

    // A second catalogue has nothing in memory, so its tiles can only come from the saved file.
    DeviceCatalogue reread;
    reread.load(m_file.file());
    const QVector<CatalogueTile> video = reread.tiles(QStringLiteral("Video"));
    ASSERT_EQ(video.size(), 3);
    EXPECT_TRUE(video.at(0).favorite);
    EXPECT_FALSE(video.at(1).favorite);
    EXPECT_TRUE(video.at(2).favorite);
    const QVector<CatalogueTile> stored = reread.tiles(QStringLiteral("Favorite"));
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.at(1).itemName, "A & <b>");
    // tiles() finds a category by name and cannot tell its position, so the move of Favorite from
    // first to last is checked in the document itself.
    QDomDocument document;
    ASSERT_TRUE(document.setContent(m_file.read()));
    EXPECT_EQ(document.documentElement().lastChildElement().tagName(), "Favorite");
    EXPECT_FALSE(m_file.read().contains("<s>True</s>")) << "rewritten as false";
}

TEST_F(DeviceCatalogueTest, DamagedCataloguesAreNeitherReadNorWritten)
{
    for (const QByteArray& damaged : {QByteArray("<list><Video>"), QByteArray("<list/>")}) {
        m_file.write(damaged);
        // A fresh object is needed, because m_catalogue already holds the tiles loaded by the
        // fixture.
        DeviceCatalogue catalogue;
        catalogue.load(m_file.file());
        EXPECT_TRUE(catalogue.tiles(QStringLiteral("Video")).isEmpty());
        EXPECT_FALSE(catalogue.save(m_file.file(), {}, {}));
        EXPECT_EQ(m_file.read(), damaged);
    }
    m_file.remove();
    // m_catalogue still holds good tiles here, yet saving needs an existing document to update.
    EXPECT_FALSE(m_catalogue.save(m_file.file(), {}, {})) << "a catalogue is never created";
    EXPECT_FALSE(m_file.exists());
}

TEST(DeviceCatalogueName, ShownUpToTheFirstMark)
{
    EXPECT_EQ(DeviceCatalogue::shownName(QStringLiteral("MP4 Video---mp4---x")), "MP4 Video");
    EXPECT_EQ(DeviceCatalogue::shownName(QStringLiteral("iPhone")), "iPhone");
}

} // namespace
