// What a count badge on a picture button shows: up to two digits, larger for one.
#pragma once

#include <QPoint>
#include <QString>

#include <optional>

struct BadgeFigure
{
    QString text;
    int pixelSize = 0;
    bool oneDigit = false;
};

// The number drawn on the badge for `count`: nothing for zero, a negative or a text
// that is no number; "99" from a hundred on.
std::optional<BadgeFigure> badgeFigure(const QString& count);

// Where a badge stands on its button: its picture, and the baseline of its number.
struct BadgePlacement
{
    QPoint picture;
    QPoint oneDigit;
    QPoint twoDigits;
};
