#include "edits/trim_timeline.h"

#include <gtest/gtest.h>

namespace {

constexpr double kSecond = 1000000.0;
constexpr double kHundred = 100 * kSecond;

TrimSettings sections(bool keep, std::initializer_list<TrimValue> values)
{
    TrimSettings t;
    t.keep = keep;
    for (const TrimValue& v : values)
        t.sections.push_back(v);
    return t;
}

TEST(TrimSegments, KeepAndDeleteModesOnAHundredSeconds)
{
    const struct
    {
        const char* what;
        TrimSettings trim;
        std::vector<TrimSegment> segments;
        int64_t kept;
    } cases[] = {
        {"keep two",
         sections(true, {{0.1, 0.2}, {0.5, 0.6}}),
         {{10 * kSecond, 20 * kSecond}, {50 * kSecond, 60 * kSecond}},
         20000000},
        {"delete one",
         sections(false, {{0.3, 0.4}}),
         {{0, 30 * kSecond}, {40 * kSecond, kHundred}},
         90000000},
        {"delete from the start and to the end",
         sections(false, {{0, 0.2}, {0.5, 1.0}}),
         {{20 * kSecond, 50 * kSecond}},
         30000000},
        {"leading gap under a millisecond",
         sections(false, {{0.000005, 0.5}}),
         {{50 * kSecond, kHundred}},
         50000000},
        {"keep nothing but the start", sections(true, {{0, 0}}), {{0, 1}}, 1},
        {"delete everything", sections(false, {{0, 1}}), {}, 0},
    };
    for (const auto& c : cases) {
        const TrimTimeline t(c.trim, kHundred);
        EXPECT_TRUE(t.isOn()) << c.what;
        ASSERT_EQ(t.segments().size(), c.segments.size()) << c.what;
        for (size_t i = 0; i < c.segments.size(); ++i) {
            EXPECT_DOUBLE_EQ(t.segments()[i].start, c.segments[i].start) << c.what;
            EXPECT_DOUBLE_EQ(t.segments()[i].end, c.segments[i].end) << c.what;
        }
        EXPECT_EQ(t.keptTotal(), c.kept) << c.what;
    }
    EXPECT_TRUE(TrimTimeline(sections(false, {{0, 1}}), kHundred).keepsNothing());
}

TEST(TrimSegments, NoSectionsMeansTheWholeMedia)
{
    TrimTimeline t(TrimSettings{}, kHundred);
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(t.poll(99 * kSecond).kind, TrimTimeline::Step::Continue);
    EXPECT_TRUE(trimPieces(TrimSettings{}, kHundred).empty());
}

TEST(TrimSegments, PiecesForTheConverter)
{
    const auto pieces = trimPieces(sections(false, {{0.3, 0.4}}), kHundred);
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(pieces[0].start, 0);
    EXPECT_EQ(pieces[0].length, 30000000);
    EXPECT_EQ(pieces[1].start, 40000000);
    EXPECT_EQ(pieces[1].length, 60000000);
}

TEST(TrimTimeline, ARunJumpsBetweenPartsAndEndsAtTheFirstAgain)
{
    TrimTimeline t(sections(true, {{0.1, 0.2}, {0.5, 0.6}}), kHundred);
    EXPECT_EQ(t.segmentStart(), 10000000);
    EXPECT_EQ(t.poll(15 * kSecond).kind, TrimTimeline::Step::Continue);
    EXPECT_EQ(t.elapsedMs(15 * kSecond), 5000);

    const auto jump = t.poll(20.2 * kSecond);
    EXPECT_EQ(jump.kind, TrimTimeline::Step::Jump);
    EXPECT_EQ(jump.seekTo, 50000000);
    EXPECT_EQ(t.index(), 1);
    EXPECT_EQ(t.elapsedBefore(), 10000000);
    EXPECT_EQ(t.elapsedMs(52 * kSecond), 12000) << "reads 00:12 / 00:20";
    EXPECT_EQ(t.elapsedMs(49 * kSecond), 9000);
    EXPECT_EQ(t.elapsedMs(30 * kSecond), 0) << "before the part: never negative";

    EXPECT_EQ(t.poll(60.3 * kSecond).kind, TrimTimeline::Step::Finished);
    EXPECT_EQ(t.index(), 0);
    EXPECT_EQ(t.elapsedBefore(), 0);
    EXPECT_EQ(t.segmentStart(), 10000000);
}

TEST(TrimTimeline, SeekingByAFractionOfTheKeptTime)
{
    TrimTimeline t(sections(true, {{0.1, 0.2}, {0.5, 0.6}}), kHundred);
    EXPECT_EQ(t.seekFraction(0.75), 55000000);
    EXPECT_EQ(t.index(), 1);
    EXPECT_EQ(t.elapsedBefore(), 10000000);
    EXPECT_EQ(t.seekFraction(0.25), 15000000);
    EXPECT_EQ(t.index(), 0);
    EXPECT_EQ(t.seekFraction(0.5), 20000000) << "the end of a part stays in it";
    EXPECT_EQ(t.index(), 0);
    EXPECT_EQ(t.seekFraction(1.5), 0) << "beyond the kept time";
    EXPECT_EQ(t.index(), 0);

    TrimTimeline nothing(sections(false, {{0, 1}}), kHundred);
    EXPECT_EQ(nothing.seekFraction(0.5), 0);
    EXPECT_EQ(nothing.poll(0).kind, TrimTimeline::Step::Finished);
}

} // namespace
