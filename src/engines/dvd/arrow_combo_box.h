// A combo box that draws its own drop-down arrow, in the view's ink, inside the arrow box
// that the style sheet leaves empty.
#pragma once

#include <QComboBox>

namespace nebrisk {

class ArrowComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nebrisk
