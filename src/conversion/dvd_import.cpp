/*
 * Walks a disc on a worker thread while the GUI thread shows a box and makes the rows.
 * SetGetDVDInfoPath comes before start(), on the GUI thread, as it stores the path that run()
 * reads and creates the box. run() opens the disc, has the box hidden, hands over each stream and
 * finally reports the end. The atomic stop flag is checked between titles and between streams.
 */
#include "conversion/dvd_import.h"

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"

#include <strovex.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMovie>

QDVDAnalysisDialog::QDVDAnalysisDialog(QWidget* parent)
    : QImageDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
    , m_btnCnacel(new QImageButton(this))
    , m_labMovie(new QLabel(this))
{
    setObjectName(QStringLiteral("QDVDAnalysisDialog"));
    SetImageBackgroud(resourceFile(QStringLiteral("/image/bg_analysis_dvd.png")));
    m_btnCnacel->setObjectName(QStringLiteral("m_btnCnacel"));
    m_btnCnacel->setBtnImage(
        resourceFile(QStringLiteral("/image/videodisplay/button_cancel_loading.png")));
    m_btnCnacel->move(315, 150);
    m_labMovie->setObjectName(QStringLiteral("m_labMovie"));
    m_labMovie->move(30, 70);
    m_pMovie = std::make_unique<QMovie>(resourceFile(QStringLiteral("/image/loading_dvd.gif")));
    m_labMovie->setMovie(m_pMovie.get());
    // Loads the first frame so that currentPixmap() has a size for the label.
    m_pMovie->jumpToFrame(0);
    m_labMovie->resize(m_pMovie->currentPixmap().size());
    m_pMovie->start();
    connect(m_btnCnacel, &QPushButton::clicked, this, &QDVDAnalysisDialog::SlotOnBtnClose);
}

QDVDAnalysisDialog::~QDVDAnalysisDialog() = default;

void QDVDAnalysisDialog::SlotOnBtnClose()
{
    m_pMovie->stop();
    close();
}

QGetDVDInfoThread::QGetDVDInfoThread(QObject* receiver, TitleFound title, WalkEnded ended)
    : m_receiver(receiver)
    , m_title(std::move(title))
    , m_ended(std::move(ended))
{}

QGetDVDInfoThread::~QGetDVDInfoThread()
{
    // The flag goes up first, so the wait lasts no longer than the step in hand. User input is
    // left out of the event loop, so no click is handled during destruction.
    m_bStop.store(true);
    // A title may be waiting for the GUI thread: serve it so that the walk can end.
    while (!wait(10))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QGetDVDInfoThread::SetGetDVDInfoPath(const QString& path)
{
    m_path = path;
    if (!m_pAnalysisDlg)
        m_pAnalysisDlg = std::make_unique<QDVDAnalysisDialog>();
    m_pAnalysisDlg->show();
}

void QGetDVDInfoThread::run()
{
    m_bStop.store(false);
    // The handle carries its own release, so no way out of run() has to free it.
    const DiscInfo disc(Info_Create(-1), [](void* info) { Info_Release(info); });
    const bool opened = disc && Info_OpenDVD(disc.get(), QFile::encodeName(m_path).constData());
    QDVDAnalysisDialog* box = m_pAnalysisDlg.get();
    // Hidden whether or not the disc opened; widgets may be touched only on the GUI thread, hence
    // the call through the receiver.
    QMetaObject::invokeMethod(m_receiver, [box] {
        if (box)
            box->hide();
    });
    const int count = opened ? Info_GetProgrCount(disc.get()) : 0;
    // Every title the disc reports is walked.
    for (int p = 0; p < count && !m_bStop.load(); ++p) {
        Info_SetProgrIndex(disc.get(), p);
        const int videos = Info_GetVideoCount(disc.get());
        const int sounds = Info_GetAudioCount(disc.get());
        if (videos < 1 || sounds < 1)
            continue;
        // Blocking keeps the captured reference to disc valid and the handle's program index at p
        // while the callback works.
        for (int k = 0; k < videos && !m_bStop.load(); ++k) {
            QMetaObject::invokeMethod(
                m_receiver, [this, &disc, p, k, count] { m_title(disc, p, k, count); },
                Qt::BlockingQueuedConnection);
        }
    }
    // A disc that failed to open has a count of 0, so it comes straight here with false.
    QMetaObject::invokeMethod(m_receiver, [this, opened] { m_ended(opened); });
}
