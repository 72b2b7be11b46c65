// The colours and fonts of the authoring view, the same as the rest of the product's.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace nebrisk::look {

inline const QColor night{0x26, 0x21, 0x38};
inline const QColor accent{0x66, 0x50, 0xd8};
inline const QColor lavender{0xad, 0xa1, 0xf7};
inline const QColor paper{0xf6, 0xf6, 0xf9};
inline const QColor white{0xff, 0xff, 0xff};
inline const QColor line{0xd9, 0xd9, 0xe3};
inline const QColor selection{0xee, 0xeb, 0xfd};
inline const QColor side{0xa6, 0xad, 0xc5};
inline const QColor ink{0x26, 0x37, 0x3c};
inline const QColor muted{0x6b, 0x72, 0x80};
inline const QColor success{0x36, 0xb2, 0x5f};
inline const QColor failure{0xd6, 0x45, 0x50};

// Roboto at `pixels`.
QFont font(int pixels, int weight = QFont::Normal);
// The icon face; a glyph is named by its ligature ("add", "delete").
QFont iconFont(int pixels);

// The style sheet of the view's form controls.
QString styleSheet();

} // namespace nebrisk::look
