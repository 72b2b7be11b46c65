/*
 * Builds the fonts and the style sheet that the view's widgets share. Sizes are in pixels, to
 * match layouts that are measured in pixels. The style sheet covers the standard controls, while
 * painted widgets take their colours from look.h.
 */
#include "look.h"

namespace nebrisk::look {

QFont font(int pixels, int weight)
{
    QFont f(QStringLiteral("Roboto"));
    f.setPixelSize(pixels);
    f.setWeight(weight);
    return f;
}

QFont iconFont(int pixels)
{
    // Text drawn in this face must be a ligature name; in another font the name itself would show
    // as letters.
    QFont f(QStringLiteral("Material Icons"));
    f.setPixelSize(pixels);
    return f;
}

QString styleSheet()
{
    // The colours repeat look.h as text (#6650d8 is accent, #d9d9e3 is line), so change both
    // together. The #caption and #hint rules match a label's object name.
    return QStringLiteral(
        "QLabel { color: #26373c; }"
        "QLabel#caption { color: #26373c; font-weight: 500; }"
        "QLabel#hint { color: #4a5160; }"
        "QComboBox, QLineEdit { background: #ffffff; color: #26373c; border: 1px solid #d9d9e3;"
        "  border-radius: 4px; padding: 0 8px; min-height: 26px; }"
        "QComboBox:focus, QLineEdit:focus { border-color: #6650d8; }"
        // The arrow box stays inside the border; ArrowComboBox draws the arrow.
        "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right;"
        "  width: 20px; border: none; }"
        "QComboBox::down-arrow { image: none; }"
        "QComboBox QAbstractItemView { background: #ffffff; color: #26373c;"
        "  selection-background-color: #eeebfd; selection-color: #26373c; }"
        "QRadioButton { color: #26373c; spacing: 6px; }"
        "QProgressBar { border: none; border-radius: 3px; background: #d9d9e3; max-height: 6px; }"
        "QProgressBar::chunk { border-radius: 3px; background: #6650d8; }"
        "QListWidget { background: #ffffff; border: none; outline: none; }");
}

} // namespace nebrisk::look
