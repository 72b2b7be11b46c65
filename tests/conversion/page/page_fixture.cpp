/*
 * Drives a real converter page the way a user would, by mouse clicks on its rows and buttons, and
 * reads the results back from the list and the output folder. A repeating timer runs beside each
 * test, noting the text of modal message boxes and answering them, so calls that block on a box
 * can return. Tests usually add rows, start a run and wait for its end before checking states, box
 * texts and files.
 */
#include "page_fixture.h"

#include "conversion/conversion_list.h"
#include "conversion/conversion_row.h"
#include "conversion/convert_page.h"
#include "conversion/output_panel.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/message_dialog.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QUuid>

namespace ombrix::test {

ConvertPageTest::ConvertPageTest()
    : m_boxWatch(new QTimer)
{
    // A random part in the name gives each test its own folder, so outputs() lists only what that
    // test produced.
    m_out = scratchFolder() + QStringLiteral("/out-") +
            QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    QDir().mkpath(m_out);
    m_page = std::make_unique<QMainDlg>();
    m_page->resize(1000, 476);
    m_page->show();
    m_page->outputPanel()->SetOutPath(m_out);
    // Whatever format was remembered, the tests convert to MP4.
    m_page->outputPanel()->setChooseFormat(QStringLiteral("MP4---mp4"));
    // Boxes are answered as they come, also from inside the page's own modal loops.
    m_boxWatch->setInterval(20);
    QObject::connect(m_boxWatch, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageDialog*>(QApplication::activeModalWidget());
        // A box that is left open is noted once; without the last condition its text would be
        // added again at every 20 ms tick.
        if (!box || !box->isVisible() || (m_leaveBoxesOpen && box == m_leftOpen))
            return;
        m_boxes << box->messageLabel()->text().trimmed();
        if (m_leaveBoxesOpen) {
            m_leftOpen = box;
            return;
        }
        QImageButton* button = m_answerOk ? box->okButton() : box->cancelButton();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    });
    m_boxWatch->start();
}

ConvertPageTest::~ConvertPageTest()
{
    // The page goes first, while the timer that answers its boxes still exists.
    m_page.reset();
    delete m_boxWatch;
}

// Returns only the rows this call appended, found by the row count before it. Files that were not
// listed make the result shorter, so callers check its size.
QList<VideoConvertBar*> ConvertPageTest::add(const QStringList& paths)
{
    const int before = m_page->list()->rows().size();
    m_page->list()->addImportFile(paths);
    return m_page->list()->rows().mid(before);
}

void ConvertPageTest::select(VideoConvertBar* row)
{
    QTest::mousePress(row, Qt::LeftButton, {}, QPoint(300, 5));
    QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(300, 5));
}

void ConvertPageTest::rightPress(VideoConvertBar* row)
{
    QTest::mousePress(row, Qt::RightButton, {}, QPoint(300, 5));
    QTest::mouseRelease(row, Qt::RightButton, {}, QPoint(300, 5));
}

// Clicks the button that shows the present state: the off button to turn merging on, the on button
// to turn it off.
void ConvertPageTest::setMerge(bool on)
{
    QImageButton* button =
        on ? m_page->outputPanel()->mergeOffButton() : m_page->outputPanel()->mergeOnButton();
    ASSERT_TRUE(button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void ConvertPageTest::pressConvert()
{
    QImageButton* convert = m_page->outputPanel()->convertButton();
    ASSERT_TRUE(convert->isVisible() && convert->isEnabled());
    QTest::mouseClick(convert, Qt::LeftButton, {}, convert->rect().center());
}

bool ConvertPageTest::running() const
{
    return m_page->list()->isRunning();
}

// Waiting for the modal box to close as well means that a message ending the run is already in
// m_boxes when this returns.
bool ConvertPageTest::waitForRunEnd(int timeoutMs)
{
    return waitFor([this] { return !running() && !QApplication::activeModalWidget(); }, timeoutMs);
}

void ConvertPageTest::convertAndWait(int timeoutMs)
{
    pressConvert();
    EXPECT_TRUE(waitForRunEnd(timeoutMs));
    EXPECT_FALSE(QMainDlg::isConverting());
}

QStringList ConvertPageTest::outputs() const
{
    return QDir(m_out).entryList(QDir::Files, QDir::Name);
}

double durationOf(const QString& path)
{
    return probeValue(path, QStringLiteral("format"), QStringLiteral("duration")).toDouble();
}

// An unreadable file gives an empty array, which differs from the 20 bytes of any real SHA-1
// digest, even that of an empty file.
QByteArray digestOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

} // namespace ombrix::test
