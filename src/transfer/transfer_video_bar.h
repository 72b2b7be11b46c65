// One row of the transfer list for one local file: a still, the name (renamed in place,
// which renames the file), its size and format, and, under the mouse, rename and close
// buttons. It also copies its file into the music library's import folder, with its
// own progress box.
#pragma once

#include "foundation/util/task_thread.h"
#include "foundation/widgets/list_row.h"

#include <QImage>

#include <memory>

class MouseImageWidget;
class QAddToiTunesDialog;
class QDownedVideoinfoWidget;
class QImageButton;
class RetractLabel;
struct FolderCopyResult;

class QTransferVideoBar : public ListRow
{
    Q_OBJECT

public:
    explicit QTransferVideoBar(QWidget* parent = nullptr);
    // Stops a running copy (which then leaves nothing in the import folder) and waits.
    ~QTransferVideoBar() override;

    // Takes the file and reads its facts and still.
    void setVideoPath(const QString& path);
    QString getVideoPath() const { return m_FilePath; }
    QString videoName() const { return m_videoName; }
    // The file was renamed elsewhere: the row names and copies it under its new path.
    void fileRenamed(const QString& path);

    // Copies the file into the import folder. Asked again while a copy runs, the new
    // copy starts once the running one has ended.
    void transferVideoToiTunes();
    bool isCopying() const { return m_worker.running() || m_copyAgain; }

    QAddToiTunesDialog* transferDialog() const { return m_transferDlg.get(); }
    RetractLabel* nameLabel() const { return m_labVideoName; }
    MouseImageWidget* thumbnail() const { return m_iconWidget; }
    const QImage& still() const { return m_videoImage; }

signals:
    void emitPlayVideo(const QString& path);
    void emitDeleteTransferVideo();
    // The user renamed the file on this row.
    void emitRenamed(const QString& from, const QString& to);

public slots:
    void SlotOnBtnChangeName();
    void SlotChangeName();
    void SlotOnBtnClose();
    void SlotVideoPlay();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void startCopy();
    void copyProgress(int percent);
    void copyEnded(const FolderCopyResult& result);

    MouseImageWidget* m_iconWidget;
    QImageButton* m_btnChangeName;
    RetractLabel* m_labVideoName;
    QDownedVideoinfoWidget* m_videoInfoWidget;
    QImageButton* m_btnClose;

    QString m_FilePath;
    QString m_videoName;
    QImage m_videoImage;
    std::unique_ptr<QAddToiTunesDialog> m_transferDlg;
    bool m_copyAgain = false;
    TaskThread m_worker; // last: it goes first, before what the copy reports to
};
