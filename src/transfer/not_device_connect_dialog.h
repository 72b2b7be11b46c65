// The notice that no device is connected; its picture carries the wording.
#pragma once

#include "foundation/widgets/image_dialog.h"

class QImageButton;

class QNotDeviceConnectDialog : public QImageDialog
{
    Q_OBJECT

public:
    explicit QNotDeviceConnectDialog(QWidget* parent = nullptr);
    ~QNotDeviceConnectDialog() override;

private:
    QImageButton* m_btnOK;
};
