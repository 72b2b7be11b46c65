// The one stable sort of the tiles, and the path label's shortening.
#include "library/path_label.h"
#include "library/tile_sort.h"

#include <gtest/gtest.h>

namespace {

// value(i) gives 0 past the end of the list, so without sizes all entries tie on size. Date, type
// and the last key are the same for all entries in any case.
SortKeys keysOf(const QStringList& names, const QVector<int64_t>& sizes = {})
{
    SortKeys keys;
    for (int i = 0; i < names.size(); ++i)
        keys.append(names[i], QDateTime(), QStringLiteral("mp4"), sizes.value(i), 0);
    return keys;
}

QStringList ordered(const SortKeys& keys, const QVector<int>& order)
{
    QStringList out;
    for (int i : order)
        out.append(keys.names[i]);
    return out;
}

} // namespace

TEST(TileSort, NamesIgnoreCaseBothWays)
{
    // By character code "A" would come first even if case counted, but descending and ascending
    // together fix the place of "b" between them.
    const SortKeys keys = keysOf({QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("c")});
    EXPECT_EQ(ordered(keys, sortedOrder(keys, SortKey::Name, true)),
              (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(ordered(keys, sortedOrder(keys, SortKey::Name, false)),
              (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("A")}));
}

TEST(TileSort, EqualKeysKeepListOrderInBothDirections)
{
    const SortKeys keys = keysOf({QStringLiteral("one"), QStringLiteral("two"),
                                  QStringLiteral("three"), QStringLiteral("four")},
                                 {5, 1, 5, 1});
    // Ascending puts the ones (1, 3) before the fives (0, 2). Descending is not that list
    // reversed, which would be 2, 0, 3, 1: the groups swap, while equal entries stay in list
    // order.
    EXPECT_EQ(sortedOrder(keys, SortKey::Size, true), (QVector<int>{1, 3, 0, 2}));
    EXPECT_EQ(sortedOrder(keys, SortKey::Size, false), (QVector<int>{0, 2, 1, 3}));
    EXPECT_EQ(sortedOrder(keys, SortKey::Type, false), (QVector<int>{0, 1, 2, 3}));
}

TEST(TileSort, EmptyAndSingleListsAndDates)
{
    EXPECT_TRUE(sortedOrder(SortKeys(), SortKey::Date, true).isEmpty());
    EXPECT_EQ(sortedOrder(keysOf({QStringLiteral("x")}), SortKey::Length, false),
              (QVector<int>{0}));

    // Whole days: two changes on one day are equal; an unreadable date is the earliest.
    SortKeys keys;
    // The indices are late 0, morning 1, evening 2 and none 3. Morning and evening share a day, so
    // 1 stands before 2 in both directions.
    keys.append(QStringLiteral("late"), dayOf(QStringLiteral("2015-03-08")), QString(), 0, 0);
    keys.append(QStringLiteral("morning"), dayOf(QStringLiteral("2015-03-07")), QString(), 0, 0);
    keys.append(QStringLiteral("evening"), dayOf(QStringLiteral("2015-03-07")), QString(), 0, 0);
    keys.append(QStringLiteral("none"), dayOf(QString()), QString(), 0, 0);
    EXPECT_EQ(sortedOrder(keys, SortKey::Date, true), (QVector<int>{3, 1, 2, 0}));
    EXPECT_EQ(sortedOrder(keys, SortKey::Date, false), (QVector<int>{0, 1, 2, 3}));
}

TEST(PathLabel, DropsWholeLeadingFoldersUntilThePathFits)
{
    const QString path = QStringLiteral("/home/someone/Videos/holidays/2015");
    auto fitsIn = [](int chars) {
        // The limit is captured by value because the returned predicate outlives the call that
        // made it.
        return [chars](const QString& text) { return text.size() <= chars; };
    };
    EXPECT_EQ(shortenedPath(path, fitsIn(100)), path);
    // "/Videos/holidays/2015" has 21 characters, one too many for 20, so Videos goes as well and
    // 14 characters remain.
    EXPECT_EQ(shortenedPath(path, fitsIn(20)), QStringLiteral("/holidays/2015"));
    // The last folder stays even when it does not fit, and a path without a slash has nothing to
    // drop.
    EXPECT_EQ(shortenedPath(path, fitsIn(2)), QStringLiteral("/2015"));
    EXPECT_EQ(shortenedPath(QStringLiteral("relative"), fitsIn(2)), QStringLiteral("relative"));
}
