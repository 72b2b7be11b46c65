/*
 * Sets a label's font and text colours; it starts from the label's own palette to keep the other
 * colours, and gives Active and Inactive the same one so that the text does not change with window
 * focus.
 */
#include "foundation/widgets/form_label.h"

#include "foundation/widgets/caption_font.h"

#include <QLabel>

void styleLabel(QLabel* label, int pixelSize, const QColor& text, const QColor& disabledText)
{
    label->setFont(captionFont(pixelSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, text);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    label->setPalette(palette);
}
