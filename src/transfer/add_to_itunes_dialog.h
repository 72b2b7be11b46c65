// The small window that shows a transfer while it runs and its end: the direction's
// animation, the file, a progress bar or a loading animation, and a finished picture
// with OK (and Open Folder after a copy to the computer). It only shows; the transfer
// is started and stopped by its owner.
#pragma once

#include "foundation/widgets/image_widget.h"

#include <memory>

class QImageButton;
class QLabel;
class QMovie;
class RetractLabel;
class qSliderCtrl;

enum QTransferToDlg { ToiTunes = 1, ToDevice = 2, ToComputer = 3 };

class QAddToiTunesDialog : public QImageWidget
{
    Q_OBJECT

public:
    explicit QAddToiTunesDialog(QWidget* parent = nullptr);
    ~QAddToiTunesDialog() override;

    void SetTransferVideoPath(const QString& path);
    // Resets the box and enters `mode`; the caller then shows it.
    void SetIsWhichDlg(QTransferToDlg mode);
    // 0 to 100; only the import-folder mode shows the bar.
    void SetProgressValue(float value);
    // The finished picture and OK.
    void TransferFinish();

    QTransferToDlg mode() const { return m_whichDlg; }
    bool isFinished() const { return m_finished; }
    QImageButton* okButton() const { return m_btnOK; }
    QImageButton* openFolderButton() const { return m_btnOpenFolder; }
    qSliderCtrl* progressBar() const { return m_progressSlider; }
    QMovie* directionMovie() const { return m_movie.get(); }

signals:
    void emitOnBtnOpenFolderClick();

public slots:
    void SlotOnBtnOK();

protected:
    // The animations run only while the box is shown.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyLook();

    QLabel* m_labMovie;
    qSliderCtrl* m_progressSlider;
    RetractLabel* m_labVideoPath;
    QImageButton* m_btnOK;
    QLabel* label;
    QImageButton* m_btnOpenFolder;
    QLabel* m_labLoadingMovie;
    QLabel* m_labToComputer;
    std::unique_ptr<QMovie> m_movie;
    std::unique_ptr<QMovie> m_loadingMovie;
    QTransferToDlg m_whichDlg = ToiTunes;
    bool m_finished = false;
};
