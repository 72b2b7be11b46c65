/*
 * Parses a count and picks what to draw: 7 gets size 12, 42 gets size 10, and 250 becomes "99".
 */
#include "foundation/widgets/badge_figure.h"

std::optional<BadgeFigure> badgeFigure(const QString& count)
{
    bool number = false;
    const qlonglong n = count.toLongLong(&number, 10);
    if (!number || n <= 0)
        return std::nullopt;
    if (n < 10)
        return BadgeFigure{count, 12, true};
    return BadgeFigure{n < 100 ? count : QStringLiteral("99"), 10, false};
}
