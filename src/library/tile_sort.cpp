/*
 * Sorts list positions rather than the tiles or keys themselves. A view fills SortKeys with one
 * append() per tile, so the five lists stay parallel, and sortedOrder() picks the comparison for
 * one key and hands it to stableOrder(). The result has the form TileGrid::arrange() takes.
 */
#include "library/tile_sort.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

template <typename Compare> QVector<int> stableOrder(int count, Compare compare, bool ascending)
{
    QVector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Descending flips the test instead of reversing the ascending result, which would also turn
    // equal keys round. Sizes 5, 9, 5 give 1, 0, 2 here; the reversed ascending order would be 1,
    // 2, 0.
    if (ascending)
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return compare(a, b) < 0; });
    else
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return compare(a, b) > 0; });
    return order;
}

int compareNumbers(int64_t a, int64_t b)
{
    // Compared, not subtracted: a difference with the minimum that stands for an unreadable date
    // could overflow.
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

void SortKeys::append(const QString& name, const QDateTime& date, const QString& type, int64_t size,
                      int64_t length)
{
    names.append(name);
    // The smallest value puts an invalid date first when ascending and last when descending.
    dates.append(date.isValid() ? date.toSecsSinceEpoch() : std::numeric_limits<int64_t>::min());
    types.append(type);
    sizes.append(size);
    lengths.append(length);
}

QDateTime dayOf(const QString& dateText)
{
    const QDate day = QDate::fromString(dateText, QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? QDateTime(day, QTime(0, 0), Qt::UTC) : QDateTime();
}

QVector<int> sortedOrder(const SortKeys& keys, SortKey key, bool ascending)
{
    const int n = keys.count();
    switch (key) {
    case SortKey::Name:
        return stableOrder(
            n,
            [&](int a, int b) {
                return QString::compare(keys.names[a], keys.names[b], Qt::CaseInsensitive);
            },
            ascending);
    case SortKey::Type:
        return stableOrder(
            n,
            [&](int a, int b) {
                return QString::compare(keys.types[a], keys.types[b], Qt::CaseInsensitive);
            },
            ascending);
    case SortKey::Date:
        return stableOrder(
            n, [&](int a, int b) { return compareNumbers(keys.dates[a], keys.dates[b]); },
            ascending);
    case SortKey::Size:
        return stableOrder(
            n, [&](int a, int b) { return compareNumbers(keys.sizes[a], keys.sizes[b]); },
            ascending);
    case SortKey::Length:
        return stableOrder(
            n, [&](int a, int b) { return compareNumbers(keys.lengths[a], keys.lengths[b]); },
            ascending);
    }
    // Reached only by a value outside the enum; all compare equal, so list order stays.
    return stableOrder(
        n, [](int, int) { return 0; }, ascending);
}
