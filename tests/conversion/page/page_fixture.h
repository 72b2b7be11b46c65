// What the Convert page's tests share: the real page with the real engine, an output
// folder of the test's own, rows added as the user adds them, a run started with the
// page's Convert button, every box the page shows answered and kept, and the outputs
// judged from outside with ffprobe and decoded frames.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "support/media_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

class QMainDlg;
class QTimer;
class VideoConvertBar;

namespace ombrix::test {

class ConvertPageTest : public ::testing::Test
{
protected:
    ConvertPageTest();
    ~ConvertPageTest() override;

    // Adds the files as Add File does; returns the new rows in order.
    QList<VideoConvertBar*> add(const QStringList& paths);
    // Presses the row, as the user does to choose it.
    void select(VideoConvertBar* row);
    // Presses the row with the right button, which opens the list's menu on it.
    void rightPress(VideoConvertBar* row);
    void setMerge(bool on);
    // Presses Convert and waits until the run has ended.
    void convertAndWait(int timeoutMs = 120000);
    void pressConvert();
    bool running() const;
    bool waitForRunEnd(int timeoutMs = 120000);

    // The files in the output folder.
    QStringList outputs() const;

    std::unique_ptr<QMainDlg> m_page;
    QString m_out;
    // Every box the page showed, in order; each is answered with `m_answer`.
    QStringList m_boxes;
    bool m_answerOk = true;
    // While set, boxes are noted once and left open, as a user who does not answer.
    bool m_leaveBoxesOpen = false;

private:
    QTimer* m_boxWatch;
    const QWidget* m_leftOpen = nullptr;
};

// The container's duration in seconds, from ffprobe.
double durationOf(const QString& path);
// A digest of a file's bytes, to show that it did not change.
QByteArray digestOf(const QString& path);

} // namespace ombrix::test
