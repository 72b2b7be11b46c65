// A picture button whose disabled state shows the pressed frame: the current button
// of a row of tabs.
#pragma once

#include "foundation/widgets/image_button.h"

class QImageButtonEx : public QImageButton
{
    Q_OBJECT

public:
    explicit QImageButtonEx(QWidget* parent = nullptr);
    ~QImageButtonEx() override;
};
