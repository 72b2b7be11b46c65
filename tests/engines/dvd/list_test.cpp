// The disc's list: order, moves, removal, and what it refuses.
#include "view_fixture.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QFile>
#include <QLabel>

namespace {

TEST_F(AuthoringViewTest, TheListKeepsTitleOrderThroughMovesAndRemovals)
{
    QStringList clips;
    for (const char* name : {"one.mp4", "two.mp4", "three.mp4", "four.mp4"})
        clips << ombrix::test::testClip(QLatin1String(name), 160, 120, 1.0);
    EXPECT_TRUE(child<QLabel>("m_labEmpty")->isVisible());
    EXPECT_FALSE(button("m_btnCreate")->isEnabled());
    add(clips);
    // A second add of the same path must not make a fifth row.
    add({clips[1]}); // listed once
    EXPECT_FALSE(child<QLabel>("m_labEmpty")->isVisible());
    const auto order = [](std::initializer_list<const char*> n) {
        QStringList l;
        for (const char* s : n)
            l << QLatin1String(s);
        return l;
    };
    EXPECT_EQ(names(), order({"one.mp4", "two.mp4", "three.mp4", "four.mp4"}));

    // Rows 1 and 2, two and three, move as a block past four. The selection has to move with them,
    // or the next click would shift other rows.
    select({1, 2});
    click("m_btnDown");
    EXPECT_EQ(names(), order({"one.mp4", "four.mp4", "two.mp4", "three.mp4"}));
    click("m_btnDown"); // the block is at the end: it stays
    EXPECT_EQ(names(), order({"one.mp4", "four.mp4", "two.mp4", "three.mp4"}));
    // Three, in row 3, has room to move but one, in row 0, has not, so neither moves.
    select({0, 3});
    click("m_btnUp"); // the first is at the top: the block stays
    EXPECT_EQ(names(), order({"one.mp4", "four.mp4", "two.mp4", "three.mp4"}));
    // Two goes from row 2 to row 0 in two clicks, which again needs the selection to follow it.
    select({2});
    click("m_btnUp");
    click("m_btnUp");
    EXPECT_EQ(names(), order({"two.mp4", "one.mp4", "four.mp4", "three.mp4"}));
    // Removing row 1 shifts the rows after it, yet the second row to go must still be three.
    select({1, 3});
    click("m_btnRemove");
    EXPECT_EQ(names(), order({"two.mp4", "four.mp4"}));
    EXPECT_FALSE(button("m_btnRemove")->isEnabled()); // nothing selected now
}

TEST_F(AuthoringViewTest, FilesWithoutAPictureAreRefusedWithAReason)
{
    // Named like a video but holding text, so the name alone must not decide.
    const QString text = ombrix::test::scratchFolder() + QStringLiteral("/notes.mp4");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a video");
    file.close();
    const QString sound = ombrix::test::generatedClip(
        QStringLiteral("tone.m4a"), {QStringLiteral("-f"), QStringLiteral("lavfi"),
                                     QStringLiteral("-i"), QStringLiteral("sine=duration=1")});
    // The two refused files come first and must not keep the good one out; the status then gives
    // both reasons.
    add({text, sound, ombrix::test::testClip(QStringLiteral("one.mp4"), 160, 120, 1.0)});
    EXPECT_EQ(names(), QStringList{QStringLiteral("one.mp4")});
    EXPECT_TRUE(status().contains(QLatin1String("\"notes.mp4\" is not a video")));
    EXPECT_TRUE(status().contains(QLatin1String("\"tone.m4a\" has no picture")));
}

TEST_F(AuthoringViewTest, TheExpandButtonAsksForTheTallerPageAndBack)
{
    click("m_btnExpand");
    click("m_btnExpand");
    // The callback records the request without resizing the view, so the way back to 476 comes
    // from the view's own state and not from its height.
    ASSERT_EQ(m_callback.sizes.size(), 2u);
    EXPECT_EQ(m_callback.sizes[0], std::make_pair(999.0f, 666.0f));
    EXPECT_EQ(m_callback.sizes[1], std::make_pair(999.0f, 476.0f));
}

} // namespace
