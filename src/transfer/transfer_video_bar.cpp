/*
 * Shows one local file as a list row, renames it on disk and copies it into the import folder on a
 * worker thread. setVideoPath() fills the row; m_FilePath is then what playing, renaming and
 * copying start from. A copy goes from transferVideoToiTunes() through startCopy() to the worker,
 * whose reports come back to copyProgress() and copyEnded() as queued calls, so the widgets are
 * touched on the row's own thread only. m_copyAgain holds a request made during a running copy.
 */
#include "transfer/transfer_video_bar.h"

#include "foundation/util/exclusive_files.h"
#include "foundation/util/file_name_parts.h"
#include "foundation/util/zelo_util.h"
#include "foundation/widgets/downed_videoinfo_widget.h"
#include "foundation/widgets/form_label.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/message_dialog.h"
#include "foundation/widgets/mouse_image_widget.h"
#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/retract_label.h"
#include "foundation/widgets/thumbnail_geometry.h"
#include "foundation/widgets/window_placement.h"
#include "transfer/add_to_itunes_dialog.h"
#include "transfer/import_folder_copy.h"
#include "transfer/media_facts.h"

#include <QFileInfo>

namespace {

constexpr int kRowHeight = 97;

} // namespace

QTransferVideoBar::QTransferVideoBar(QWidget* parent)
    : ListRow(parent)
    , m_iconWidget(new MouseImageWidget(this))
    , m_btnChangeName(new QImageButton(this))
    , m_labVideoName(formLabel<RetractLabel>(this, "m_labVideoName", {161, 10, 400, 18}, QString(),
                                             13, QColor(0x26, 0x37, 0x3c), QColor(127, 127, 127)))
    , m_videoInfoWidget(new QDownedVideoinfoWidget(this))
    , m_btnClose(new QImageButton(this))
    , m_transferDlg(std::make_unique<QAddToiTunesDialog>())
{
    setObjectName(QStringLiteral("QTransferVideoBar"));
    setFixedHeight(kRowHeight);
    resize(691, kRowHeight);
    m_btnChangeName->setObjectName(QStringLiteral("m_btnChangeName"));
    m_btnClose->setObjectName(QStringLiteral("m_btnClose"));
    m_btnChangeName->setBtnImage(resourceFile(QStringLiteral("/images/transfer/write_icon.png")));
    m_btnClose->setBtnImage(resourceFile(QStringLiteral("/images/transfer/list_close.png")));
    m_btnChangeName->setToolTip(QStringLiteral("Rename"));
    m_btnClose->setToolTip(QStringLiteral("Remove from the list"));
    m_btnChangeName->hide();
    m_btnClose->hide();
    m_iconWidget->move(11, 8);
    m_btnChangeName->move(139, 11);
    m_videoInfoWidget->move(133, 34);
    setMouseTracking(true);
    setHoverButtons({m_btnClose, m_btnChangeName});

    connect(m_btnChangeName, &QPushButton::clicked, this, &QTransferVideoBar::SlotOnBtnChangeName);
    connect(m_btnClose, &QPushButton::clicked, this, &QTransferVideoBar::SlotOnBtnClose);
    connect(m_labVideoName, &RetractLabel::emitChangeName, this,
            &QTransferVideoBar::SlotChangeName);
    connect(m_iconWidget, &MouseImageWidget::emitMouseRelease, this,
            &QTransferVideoBar::SlotVideoPlay);
}

// The running task uses this row, so it has to end before the members go. Clearing the flag first
// drops a waiting copy as well.
QTransferVideoBar::~QTransferVideoBar()
{
    m_copyAgain = false;
    m_worker.stop();
}

void QTransferVideoBar::setVideoPath(const QString& path)
{
    m_FilePath = path;
    m_videoName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    m_labVideoName->setText(m_videoName);
    // The still is kept at the size that the thumbnail draws it: a full picture of a
    // 1080p video is 8 MB a row.
    const QString frame = resourceFile(QStringLiteral("/images/transfer/video_icon.png"));
    const QSize frameSize =
        resourcePixmap(QStringLiteral("/images/transfer/video_icon.png")).size();
    // If the frame picture cannot be loaded its size is empty, and 124 by 81 stands in so that the
    // still gets a usable box.
    const QSize room =
        thumbnailBoxes(frameSize.isEmpty() ? QSize(124, 81) : frameSize, true).image.size();
    const MediaFacts facts = readMediaFactsWithStill(path, &m_videoImage, room);
    // A file that does not exist has size 0 here, so the row is filled in all the same.
    m_videoInfoWidget->setSize(QZeloUtil::size2String(quint64(QFileInfo(path).size())));
    m_videoInfoWidget->setFormat(facts.formatName);
    m_iconWidget->setAllImage(frame, m_videoImage.isNull() ? nullptr : &m_videoImage,
                              resourceFile(QStringLiteral("/images/transfer/PLAY_BTN_play.png")));
}

// Changes the path and the shown name only: the file on disk has already moved, and the still,
// size and format remain as read.
void QTransferVideoBar::fileRenamed(const QString& path)
{
    m_FilePath = path;
    m_videoName = QFileInfo(path).fileName();
    m_labVideoName->setText(m_videoName);
}

void QTransferVideoBar::SlotOnBtnChangeName()
{
    m_labVideoName->setCanEditText(true);
}

void QTransferVideoBar::SlotChangeName()
{
    const QString newName = m_labVideoName->getName();
    // The folder is kept with its slash: /v/a.mp4 renamed to b.mp4 gives /v/ and then /v/b.mp4.
    // The members change only after the rename on disk has succeeded, and before the signal, so
    // listeners already find the new path on the row.
    const QString newPath = m_FilePath.left(m_FilePath.lastIndexOf(QLatin1Char('/')) + 1) + newName;
    if (isAcceptableNewName(newName) && ombrix::files::renameExclusive(m_FilePath, newPath)) {
        const QString oldPath = m_FilePath;
        m_FilePath = newPath;
        m_videoName = newName;
        emit emitRenamed(oldPath, newPath);
    }
    // A refused name (taken, or the file gone) puts the old one back.
    m_labVideoName->setText(m_videoName);
}

void QTransferVideoBar::SlotOnBtnClose()
{
    emit emitDeleteTransferVideo();
}

void QTransferVideoBar::SlotVideoPlay()
{
    // The file may have been moved or deleted since it was listed; then a click on the still does
    // nothing.
    if (QFileInfo::exists(m_FilePath))
        emit emitPlayVideo(m_FilePath);
}

void QTransferVideoBar::transferVideoToiTunes()
{
    m_transferDlg->SetTransferVideoPath(m_FilePath);
    m_transferDlg->SetIsWhichDlg(ToiTunes);
    showOver(m_transferDlg.get(), this);
    // One worker serves the row, so a second copy has to wait. The flag is no counter: three
    // requests during one copy lead to one more copy, which takes the path the row has by then.
    if (m_worker.running()) {
        m_copyAgain = true;
        return;
    }
    startCopy();
}

void QTransferVideoBar::startCopy()
{
    m_copyAgain = false;
    const QString source = m_FilePath; // a rename while the copy runs does not reach it
    const QString folder = importFolder();
    // The row outlives the task (its destruction waits for it); what the task reports
    // is dropped when the row has gone before the report is handled.
    m_worker.start([this, source, folder] {
        // Runs on the worker thread. The callback posts the percentage to the row's thread, and
        // its return value tells the copy whether to go on, so a stop takes effect at the next
        // progress call.
        const FolderCopyResult result = copyIntoFolder(source, folder, [this](int percent) {
            QMetaObject::invokeMethod(
                this, [this, percent] { copyProgress(percent); }, Qt::QueuedConnection);
            return !m_worker.stopping();
        });
        QMetaObject::invokeMethod(
            this, [this, result] { copyEnded(result); }, Qt::QueuedConnection);
    });
}

void QTransferVideoBar::copyProgress(int percent)
{
    m_transferDlg->SetProgressValue(float(percent));
}

void QTransferVideoBar::copyEnded(const FolderCopyResult& result)
{
    // The report is posted from inside the task, which may not have returned yet. The worker has
    // to be free before startCopy() can use it again.
    m_worker.wait();
    if (m_copyAgain) {
        // The box was reset for the copy that waited; this copy's end is not shown.
        startCopy();
        return;
    }
    if (result.ok) {
        m_transferDlg->TransferFinish();
        return;
    }
    m_transferDlg->hide();
    showWarningBox(result.text);
}

void QTransferVideoBar::resizeEvent(QResizeEvent*)
{
    m_btnClose->move(width() - m_btnClose->width() - 10, 5);
    // The label starts at x 161 and leaves 40 at the right: a row 691 wide gives it 490, while one
    // 240 wide would give 39 and gets the minimum of 60. The full name is then set again for the
    // new width.
    m_labVideoName->resize(std::max(60, width() - 161 - 40), m_labVideoName->height());
    m_labVideoName->setText(m_videoName);
}
