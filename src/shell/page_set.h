// The five pages of the main window and all that joins them: the one place where a
// page is built, wired to the others and told that it is shown.
#pragma once

#include <QWidget>

#include <array>

class MainWindow;

class PageSet
{
public:
    // In the order the window builds them.
    enum Page { Library, Download, Convert, Transfer, DvdCreator };
    static constexpr int kCount = 5;

    // Builds the pages as children of `parent`, in the order of Page.
    explicit PageSet(QWidget* parent);

    QWidget* page(Page which) const { return m_pages[which]; }

    // Connects the pages to one another and to the window.
    void connectPages(MainWindow* window);

    // The steps of a page when the window shows it (device detection and the media
    // components check for Transfer, the authoring view for DVD).
    void pageShown(Page which);

    // Has the Download page restore its stored tasks; their number reaches the window
    // through the count connection.
    void restoreStoredTasks();

    // Whether the Download page analyses or downloads now; its exit step when the user
    // quits all the same: stops the tasks and saves the task list.
    bool downloadsRunning() const;
    void exitStep();

    // Whether the DVD page is making a disc, and the stop of that work when the user
    // quits all the same.
    bool discInProgress() const;
    void stopDisc();

    // Closes the video player window and the music panel, which are not the window's
    // children, so that the run ends with the window.
    void closePlayers();

private:
    std::array<QWidget*, kCount> m_pages{};
};
