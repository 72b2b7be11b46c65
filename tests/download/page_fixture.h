// The real Download page against the loopback server: addresses entered through its
// add dialog, rows watched to their end.
#pragma once

#include "download_fixture.h"

#include "download/download_bar.h"
#include "download/download_widget.h"

#include <QString>

#include <memory>

namespace ombrix::test {

// A clip of `seconds` at a high rate: large enough to be caught in the middle.
QString largeClip();

class PageTest : public DownloadTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Types the address into the add dialog (and the folder, when given) and presses OK.
    void addThroughDialog(const QString& url, const QString& saveFolder = QString());
    QDownloadBar* row(int index) const;
    int rowCount() const;
    int finishedCount() const;
    // Waits for `count` finished rows; false when they did not come in time.
    bool waitForFinished(int count, int timeoutMs = 60000);
    QString finishedPath(int index) const;
    // Builds the page anew, as a start of the program does.
    void restartPage();
    // Puts a page analyser running `script` (a shell script's body) first on the PATH,
    // until the end of the test.
    void putAnalyser(const QByteArray& script);

    std::unique_ptr<QDownloadWidget> page;

private:
    QByteArray m_path;
};

} // namespace ombrix::test
