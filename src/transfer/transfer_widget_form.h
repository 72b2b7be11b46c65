// The form of the Transfer page: the button row over the transfer list on the left,
// and the right panel with the three directions and the output folder.
#pragma once

class QHBoxLayout;
class QImageButton;
class QLineEdit;
class QTransferLeftWidget;
class QWidget;

namespace Ui {

struct QTransferWidget
{
    QHBoxLayout* m_mainLayout = nullptr;
    QImageButton* m_btnAddURL = nullptr;
    QImageButton* m_btnRemove = nullptr;
    QTransferLeftWidget* m_barWidget = nullptr;
    QWidget* m_rightWidget = nullptr;
    QImageButton* m_btnToiTunes = nullptr;
    QImageButton* m_btnToDevices = nullptr;
    QImageButton* m_btnToComputer = nullptr;
    QImageButton* m_btnSelectPath = nullptr;
    QImageButton* m_btnOpenPath = nullptr;
    QLineEdit* m_outPath = nullptr;

    void setupUi(QWidget* page);
};

} // namespace Ui
