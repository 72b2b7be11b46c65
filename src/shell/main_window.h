// The application's one main window: the page buttons over the five pages, the foot
// buttons, the Download badge, and the quit question.
#pragma once

#include "shell/main_window_form.h"
#include "shell/web_addresses.h"
#include "shell/window_frame.h"

#include <QMainWindow>
#include <QRect>

#include <memory>

class PageSet;

class MainWindow : public QMainWindow, public Ui::MainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    int downloadingCount() const { return m_downloadingCount; }
    bool isDvdWindowSmall() const { return m_isDvdWindowSmall; }
    const WebAddresses& webAddresses() const { return m_addresses; }
    // Ends the program as a close does, without asking: the system wants it to end.
    void quitBySystem();

public slots:
    void SlotOnBtnClose();
    void SlotOnBtnMin();
    void SlotOnBtnMax();
    void SlotOnBtnAbout();
    void SlotOnBtnHelp();
    void SlotOnBtnHome();
    void SlotOnBtnLibrary();
    void SlotOnBtnDownload();
    void SlotOnBtnConvert();
    void SlotOnBtnTransfer();
    void SlotOnBtnDVDCreator();
    void SlotSetDownloadingCount(int count);
    void SlotChangeWindowSize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A close through the title bar takes the quit question while downloads are listed.
    void closeEvent(QCloseEvent* event) override;

private:
    int showPage(int page); // returns the page shown
    void placeButtons();
    bool confirmQuit();

    std::unique_ptr<PageSet> m_pages;
    WindowFrame m_frame;
    WebAddresses m_addresses;
    QRect m_normalGeometry;
    bool m_isMaximized = false;
    int m_downloadingCount = 0;
    bool m_isDvdWindowSmall = true;
    bool m_quitBySystem = false;
};
