/*
 * Creates the page's child widgets and stores them in the form's members, so setupUi has to run
 * before anything uses one of those pointers. A small helper makes the image buttons alike. The
 * list column and the right panel share one horizontal layout, while the panel itself has no
 * layout, so nothing positions its children automatically.
 */
#include "transfer/transfer_widget_form.h"

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"
#include "transfer/transfer_left_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kRightPanelWidth = 266;

// A null `tip` leaves the button without a tooltip, as with the two buttons above the list.
// `parent` owns the button, so the returned pointer needs no delete.
QImageButton* pictureButton(QWidget* parent, const char* name, const char* picture, const char* tip)
{
    auto* button = new QImageButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setBtnImage(resourceFile(QLatin1String(picture)));
    if (tip)
        button->setToolTip(QLatin1String(tip));
    return button;
}

} // namespace

namespace Ui {

void QTransferWidget::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("QTransferWidget"));
    page->resize(647, 540);
    m_mainLayout = new QHBoxLayout(page);
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);

    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(20);
    // The tool row of every page: its buttons from the left, over a 37-px band.
    buttonRow->setContentsMargins(18, 6, 0, 6);
    m_btnAddURL = pictureButton(page, "m_btnAddURL", "/images/transfer/btn_add_files.png", nullptr);
    m_btnRemove = pictureButton(page, "m_btnRemove", "/images/transfer/btn_Remove.png", nullptr);
    buttonRow->addWidget(m_btnAddURL);
    buttonRow->addWidget(m_btnRemove);
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);
    m_barWidget = new QTransferLeftWidget(page);
    m_barWidget->setObjectName(QStringLiteral("m_barWidget"));
    // Stretch 1 against the button row's 0 gives the list the height that the row leaves.
    column->addWidget(m_barWidget, 1);
    m_mainLayout->addLayout(column, 1);

    m_rightWidget = new QWidget(page);
    m_rightWidget->setObjectName(QStringLiteral("m_rightWidget"));
    // With this width fixed and the stretch on the column, resizing the page changes the left
    // side: at 647 px the column gets 647 - 266 = 381.
    m_rightWidget->setFixedWidth(kRightPanelWidth);
    m_mainLayout->addWidget(m_rightWidget);
    m_btnToiTunes =
        pictureButton(m_rightWidget, "m_btnToiTunes", "/images/transfer/btn_to_itunes.png",
                      "Copy the selected video into iTunes' Automatically Add to iTunes folder");
    m_btnToDevices =
        pictureButton(m_rightWidget, "m_btnToDevices", "/images/transfer/btn_to_Devices.png",
                      "Copy the selected video to a device");
    m_btnToComputer =
        pictureButton(m_rightWidget, "m_btnToComputer", "/images/transfer/btn_to_Computer.png",
                      "Copy videos from a device into the output folder");
    m_btnSelectPath = pictureButton(m_rightWidget, "m_btnSelectPath",
                                    "/images/transfer/btn_Browse.png", "Choose the output folder");
    m_btnOpenPath = pictureButton(m_rightWidget, "m_btnOpenPath", "/images/transfer/btn_open.png",
                                  "Show the output folder");
    m_outPath = new QLineEdit(m_rightWidget);
    m_outPath->setObjectName(QStringLiteral("m_outPath"));
    m_outPath->setReadOnly(true);
    // In panel coordinates: from x 16 up to 181, inside the 266-px panel.
    m_outPath->setGeometry(16, 380, 165, 24);
}

} // namespace Ui
