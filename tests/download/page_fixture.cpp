/*
 * Drives a real download page for the tests: each test gets a new page with no stored tasks,
 * enters addresses through the add dialog and reads the rows of the two lists. A task leaves the
 * downloading list for the finished one, so the row helpers look at the page afresh on each call.
 * A test may swap the page for a new one or put a script ahead on the PATH, and the teardown
 * undoes the latter.
 */
#include "page_fixture.h"

#include "download/add_url_dialog.h"
#include "download/download_list.h"
#include "download/finished_bar.h"
#include "download/finished_list.h"
#include "download/task_document.h"
#include "foundation/documents/finished_document.h"
#include "support/boxes.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace ombrix::test {

QString largeClip()
{
    // Asks for 3 Mbit/s over 8 seconds, so about 3 MB of video in 200 pictures.
    return generatedClip(QStringLiteral("download-large.mp4"),
                         {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("testsrc2=size=640x360:rate=25:duration=8"),
                          QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("sine=frequency=440:sample_rate=48000:duration=8"),
                          QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-b:v"),
                          QStringLiteral("3M"), QStringLiteral("-pix_fmt"),
                          QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
                          QStringLiteral("aac")});
}

void PageTest::SetUp()
{
    DownloadTest::SetUp();
    // Task documents left by an earlier test would come back as rows in restartPage().
    QFile::remove(download::taskDocumentPath());
    QFile::remove(documents::finishedDocumentPath());
    page = std::make_unique<QDownloadWidget>();
    page->resize(830, 430);
    page->show();
}

void PageTest::TearDown()
{
    if (!m_path.isNull())
        qputenv("PATH", m_path);
    page.reset();
    DownloadTest::TearDown();
}

void PageTest::addThroughDialog(const QString& url, const QString& saveFolder)
{
    // The dialog must be open before addDialog() is asked for it.
    page->SlotOnBtnAddURL();
    QDownloadAddURLDialog* dialog = page->addDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->addressField()->setText(url);
    dialog->folderField()->setText(saveFolder.isEmpty() ? folder() : saveFolder);
    clickChild(dialog, QStringLiteral("m_btnOK"));
}

QDownloadBar* PageTest::row(int index) const
{
    // Null when there is no such row, so waiting tests can poll it early.
    return page->downloadingList()->rows().value(index);
}

int PageTest::rowCount() const
{
    return page->downloadingList()->rows().size();
}

int PageTest::finishedCount() const
{
    return page->finishedList()->rows().size();
}

bool PageTest::waitForFinished(int count, int timeoutMs)
{
    return waitFor([&] { return finishedCount() >= count; }, timeoutMs);
}

QString PageTest::finishedPath(int index) const
{
    const QDownloadFinishedBar* bar = page->finishedList()->rows().value(index);
    return bar ? bar->getVideoPath() : QString();
}

void PageTest::restartPage()
{
    // Assigning alone would build the new page while the old one still lived.
    page.reset();
    page = std::make_unique<QDownloadWidget>();
    page->resize(830, 430);
    page->show();
    page->InitDownlodTask();
}

void PageTest::putAnalyser(const QByteArray& script)
{
    const QString bin = folder() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    QFile tool(bin + QStringLiteral("/yt-dlp"));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\n" + script);
    // Closing flushes the script, and Linux refuses to run a file still open for writing.
    tool.close();
    tool.setPermissions(tool.permissions() | QFile::ExeOwner);
    // Kept once, so a second call doesn't save the PATH already changed here.
    if (m_path.isNull())
        m_path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + m_path);
}

} // namespace ombrix::test
