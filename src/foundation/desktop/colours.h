// The one palette of the interface: every picture and every widget palette takes its
// colours from here.
#pragma once

#include <QColor>

#include <cmath>

namespace ombrix::colours {

// Window frame, editor and players; their panels and the current tab.
inline const QColor night{0x26, 0x21, 0x38};
inline const QColor plum{0x3c, 0x35, 0x4c};
// The one main action of a view, progress and selection; the same on dark.
inline const QColor accent{0x66, 0x50, 0xd8};
inline const QColor lavender{0xad, 0xa1, 0xf7};
// Pages, rows and plain buttons, borders, the selected row.
inline const QColor paper{0xf6, 0xf6, 0xf9};
inline const QColor white{0xff, 0xff, 0xff};
inline const QColor line{0xd9, 0xd9, 0xe3};
inline const QColor selection{0xee, 0xeb, 0xfd};
// The right-hand panels.
inline const QColor side{0xa6, 0xad, 0xc5};
// Text, second text, success, failure.
inline const QColor ink{0x26, 0x37, 0x3c};
inline const QColor muted{0x6b, 0x72, 0x80};
inline const QColor success{0x36, 0xb2, 0x5f};
inline const QColor failure{0xd6, 0x45, 0x50};

// Mixes `a` toward `b` by `t` (0 gives a, 1 gives b); the shades of hover, press and
// disabled states are mixes of the colours above.
inline QColor mix(const QColor& a, const QColor& b, double t)
{
    auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()), channel(a.alpha(), b.alpha()));
}

} // namespace ombrix::colours
