// The one sort of the library's tiles: by name, date, type, size or length, either
// way, stable (equal keys keep the order of the view's list).
#pragma once

#include <QDateTime>
#include <QStringList>
#include <QVector>

#include <cstdint>

enum class SortKey { Name, Date, Type, Size, Length };

// The keys of a view's tiles, one entry per tile in list order. Dates are seconds
// since the epoch; an unreadable date counts as the earliest.
struct SortKeys
{
    QStringList names;
    QVector<int64_t> dates;
    QStringList types;
    QVector<int64_t> sizes;
    QVector<int64_t> lengths;

    int count() const { return static_cast<int>(names.size()); }
    void append(const QString& name, const QDateTime& date, const QString& type, int64_t size,
                int64_t length);
};

// A date text "yyyy-MM-dd" as the Date key: its midnight in UTC, so that the video and
// music views compare whole days.
QDateTime dayOf(const QString& dateText);

// The list positions in the order the tiles stand after sorting by `key`, ascending or
// descending; equal keys keep their list order in both directions. Names and types
// compare ignoring case.
QVector<int> sortedOrder(const SortKeys& keys, SortKey key, bool ascending);
