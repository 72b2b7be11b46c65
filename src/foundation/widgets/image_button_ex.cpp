/*
 * Switches the over state on at construction and inherits everything else.
 */
#include "foundation/widgets/image_button_ex.h"

QImageButtonEx::QImageButtonEx(QWidget* parent)
    : QImageButton(parent)
{
    setOverState(true);
}

QImageButtonEx::~QImageButtonEx() = default;
