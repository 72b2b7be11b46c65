// The main window's form: its buttons, its two rows and the pages, at their final
// places.
#pragma once

#include <QString>

#include <memory>

class QHBoxLayout;
class QImageButton;
class QMainWindow;
class QVBoxLayout;
class QWidget;
class PageSet;

namespace Ui {

struct MainWindow
{
    QWidget* m_centralWidget = nullptr;
    QImageButton* m_btnClose = nullptr;
    QImageButton* m_btnMin = nullptr;
    QImageButton* m_btnMax = nullptr;
    QImageButton* m_btnHome = nullptr;
    QImageButton* m_btnAbout = nullptr;
    QImageButton* m_btnHelp = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr; // the page buttons
    QImageButton* m_btnLibrary = nullptr;
    QImageButton* m_btnDownload = nullptr;
    QImageButton* m_btnConvert = nullptr;
    QImageButton* m_btnDVDCreator = nullptr;
    QImageButton* m_btnTransfer = nullptr;
    QHBoxLayout* horizontalLayout = nullptr; // the pages
    QWidget* m_libraryWidget = nullptr;
    QWidget* m_downloadWidget = nullptr;
    QWidget* m_convertWidget = nullptr;
    QWidget* m_transferWidget = nullptr;
    QWidget* m_dvdCreatorWidget = nullptr;

    // Builds the tree on `window`: the top and foot buttons on the central widget, the
    // page buttons over the pages in the central widget's layout, below the 79 px of
    // the top bands and above the 45 px of the foot. Builds the pages and returns them.
    std::unique_ptr<PageSet> setupUi(QMainWindow* window);
};

} // namespace Ui
