/*
 * Copies each table row's name, caption and picture onto its button.
 */
#include "download/picture_buttons.h"

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"

void dressButtons(std::initializer_list<PictureButton> buttons)
{
    for (const PictureButton& b : buttons) {
        b.button->setObjectName(QLatin1String(b.name));
        b.button->setText(QLatin1String(b.text));
        b.button->setBtnImage(resourceFile(QLatin1String(b.picture)));
        // Reads the first character, so tip must not be null.
        if (*b.tip)
            b.button->setToolTip(QLatin1String(b.tip));
    }
}
