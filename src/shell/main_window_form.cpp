#include "shell/main_window_form.h"

#include "foundation/widgets/image_button.h"
#include "shell/page_set.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Ui {
namespace {

QImageButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QImageButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text); // the picture carries the caption; the text names the button
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

std::unique_ptr<PageSet> MainWindow::setupUi(QMainWindow* window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(1000, 650);

    m_centralWidget = new QWidget(window);
    m_centralWidget->setObjectName(QStringLiteral("m_centralWidget"));
    m_btnClose = button(m_centralWidget, "m_btnClose", QStringLiteral("X"));
    m_btnMin = button(m_centralWidget, "m_btnMin", QStringLiteral("\uff0d"));
    m_btnMax = button(m_centralWidget, "m_btnMax", QStringLiteral("\uff0b"));
    m_btnHome = button(m_centralWidget, "m_btnHome", QStringLiteral("M"));
    m_btnAbout = button(m_centralWidget, "m_btnAbout", QStringLiteral("\uff1d"));
    m_btnHelp = button(m_centralWidget, "m_btnHelp", QStringLiteral("\uff1f"));

    m_mainLayout = new QVBoxLayout(m_centralWidget);
    m_mainLayout->setObjectName(QStringLiteral("m_mainLayout"));
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(0, 79, 0, 45);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(1);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    m_btnLibrary = button(m_centralWidget, "m_btnLibrary", QStringLiteral("Library"));
    m_btnDownload = button(m_centralWidget, "m_btnDownload", QStringLiteral("Download"));
    m_btnConvert = button(m_centralWidget, "m_btnConvert", QStringLiteral("Convert"));
    m_btnDVDCreator = button(m_centralWidget, "m_btnDVDCreator", QStringLiteral("DVD"));
    m_btnTransfer = button(m_centralWidget, "m_btnTransfer", QStringLiteral("Transfer"));
    for (QImageButton* b :
         {m_btnLibrary, m_btnDownload, m_btnConvert, m_btnDVDCreator, m_btnTransfer})
        horizontalLayout_2->addWidget(b);
    horizontalLayout_2->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_mainLayout->addLayout(horizontalLayout_2);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    auto pages = std::make_unique<PageSet>(m_centralWidget);
    m_libraryWidget = pages->page(PageSet::Library);
    m_downloadWidget = pages->page(PageSet::Download);
    m_convertWidget = pages->page(PageSet::Convert);
    m_transferWidget = pages->page(PageSet::Transfer);
    m_dvdCreatorWidget = pages->page(PageSet::DvdCreator);
    for (QWidget* page :
         {m_libraryWidget, m_downloadWidget, m_convertWidget, m_transferWidget, m_dvdCreatorWidget})
        horizontalLayout->addWidget(page);
    m_mainLayout->addLayout(horizontalLayout, 1);

    window->setCentralWidget(m_centralWidget);
    return pages;
}

} // namespace Ui
