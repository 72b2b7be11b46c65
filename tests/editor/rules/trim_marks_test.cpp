/*
 * Checks the editor's plain helpers: planning where a new mark fits, deciding what section play
 * shows or skips, converting times, fitting pictures, naming tracks and storing fonts. The tests
 * share no state, so each can run alone.
 */
#include "editor/editor_time.h"
#include "editor/text_font.h"
#include "editor/track_names.h"
#include "editor/trim_marks.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

TEST(TrimMarks, AddGoesBetweenSpansAndNotIntoOne)
{
    const std::vector<MarkSpan> spans{{50, 100}, {200, 250}};
    // 150 lies in the gap from 100 to 200, so the new mark goes in at index 1 with those two
    // values as its limits.
    AddPlan p = planAdd(spans, 150, 500);
    EXPECT_TRUE(p.add);
    EXPECT_EQ(p.insertAt, 1);
    EXPECT_EQ(p.prevIndex, 0);
    EXPECT_DOUBLE_EQ(p.prevEnd, 100);
    EXPECT_DOUBLE_EQ(p.nextStart, 200);
    // After the last span insertAt is -1, not 2, and the total of 500 serves as the next start.
    p = planAdd(spans, 400, 500);
    EXPECT_EQ(p.insertAt, -1);
    EXPECT_DOUBLE_EQ(p.nextStart, 500);
    EXPECT_DOUBLE_EQ(p.prevEnd, 250);
    // Bounds count as inside: 50, 100 and 200 are refused just as 75 is.
    for (double inside : {50.0, 75.0, 100.0, 200.0})
        EXPECT_FALSE(planAdd(spans, inside, 500).add) << inside;
    EXPECT_TRUE(planAdd({}, 0, 500).add);
}

TEST(TrimMarks, SectionPlayKeepsAndSkips)
{
    const std::vector<MarkSpan> spans{{40, 60}};
    // Keep mode: outside is skipped to the next start, past the last to the end.
    EXPECT_FALSE(isEffective(spans, true, true, 10));
    EXPECT_DOUBLE_EQ(nextKeptPart(spans, true, 10), 40);
    EXPECT_TRUE(isEffective(spans, true, true, 50));
    EXPECT_FALSE(isEffective(spans, true, true, 61));
    // A negative result says that no kept part follows, so it must be told apart from a position
    // before seeking.
    EXPECT_LT(nextKeptPart(spans, true, 61), 0);
    // Delete mode: the section is skipped to its end.
    EXPECT_FALSE(isEffective(spans, false, true, 50));
    EXPECT_DOUBLE_EQ(nextKeptPart(spans, false, 50), 60);
    EXPECT_TRUE(isEffective(spans, false, true, 10));
    EXPECT_TRUE(isEffective(spans, false, true, 70));
    // Without section play, or sections, everything plays.
    EXPECT_TRUE(isEffective(spans, true, false, 10));
    EXPECT_TRUE(isEffective({}, true, true, 10));
    // Rounding at the bounds.
    EXPECT_TRUE(isEffective({{100.2, 200.0}}, true, true, 99.5));
}

TEST(EditorTime, ClockAndEditTimes)
{
    EXPECT_EQ(clockText(62000), QStringLiteral("00:01:02"));
    EXPECT_EQ(playTimeText(62000, 190000), QStringLiteral("00:01:02 / 00:03:10"));
    EXPECT_EQ(playTimeText(0, 0), QStringLiteral("00:00:00"));
    // These two helpers work in microseconds, clockText in milliseconds: 15000000 is 15 s here,
    // while 62000 above is 62 s.
    EXPECT_EQ(editTime(15000000), QTime(0, 0, 15));
    EXPECT_EQ(editTime(7199999000ULL), QTime(1, 59, 59, 999));
    EXPECT_EQ(editMicroseconds(QTime(0, 40, 0)), 2400000000ULL);
}

TEST(PictureFit, ProportionsKeptAndCentred)
{
    EXPECT_EQ(fitPicture({1100, 660}, {550, 330}), QRect(0, 0, 550, 330));
    // The width limits the size: 550 x 720 / 1280 is 309.375, cut to 309, and the 21 spare rows
    // leave 10 above.
    EXPECT_EQ(fitPicture({1280, 720}, {550, 330}), QRect(0, 10, 550, 309));
    EXPECT_EQ(fitPicture({4, 3}, {550, 330}), QRect(55, 0, 440, 330));
    EXPECT_TRUE(fitPicture({0, 720}, {550, 330}).isEmpty());
}

TEST(TrackNames, LanguagesAndUnknown)
{
    EXPECT_EQ(languageName("en"), QStringLiteral("English"));
    EXPECT_EQ(languageName("de"), QStringLiteral("German"));
    EXPECT_EQ(languageName(nullptr), QStringLiteral("Unknown"));
    EXPECT_EQ(languageName(""), QStringLiteral("Unknown"));
    EXPECT_EQ(languageName("zz"), QStringLiteral("Unknown"));
    EXPECT_EQ(subtitleFileEntry(QStringLiteral("/a/b.srt")), QStringLiteral("[SRT]*"));
}

} // namespace

namespace {

TEST(TextFont, WeightAboveFiftySevenIsBold)
{
    QFont font(QStringLiteral("Roboto"), 20, 63, true);
    editor::TextFont f = editor::fromQFont(font);
    EXPECT_EQ(f.bold, 1);
    EXPECT_EQ(f.italic, 1);
    EXPECT_EQ(f.size, 20);
    font.setWeight(57);
    EXPECT_EQ(editor::fromQFont(font).bold, 0);
    // In Qt 5 weights 57 is Medium, 63 DemiBold and 75 Bold. Bold is held as a flag, so a DemiBold
    // font doesn't get its 63 back but becomes 75.
    EXPECT_EQ(editor::toQFont({QStringLiteral("Roboto"), 12, 1, 0, 1, 0}).weight(), 75);
}

} // namespace
