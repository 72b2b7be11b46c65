// One row of the Finished list: a downloaded file with its still, its name (renamed in
// place, which renames the file), its facts, and its conversion to the format chosen
// when the task was added, with progress, pause, continue and cancel.
#pragma once

#include "download/converted_output.h"
#include "formats/data/format_profile.h"
#include "foundation/widgets/list_row.h"

#include <QImage>
#include <QString>

class DownedVideoinfoWidget;
class MouseImageWidget;
class QImageButton;
class QLabel;
class QTimer;
class RetractLabel;
class qSliderCtrl;

class QDownloadFinishedBar : public ListRow
{
    Q_OBJECT

public:
    enum ConvertState { Ready = 0, Converting = 1, Paused = 2, Finished = 3 };

    explicit QDownloadFinishedBar(QWidget* parent = nullptr);
    // A conversion still running is cancelled.
    ~QDownloadFinishedBar() override;

    // Takes the file and reads its facts and still.
    void setVideoPath(const QString& path);
    void setURL(const QString& url) { m_url = url; }
    void setConvertFormat(const QString& format) { m_convertFormat = format; }

    QString getVideoPath() const { return m_videoPath; }
    QString getVideoName() const { return m_videoName; }
    QString getURL() const { return m_url; }
    QString getConvertFormat() const { return m_convertFormat; }
    // The last output that was converted whole; empty when there is none.
    QString getConvertVideoPath() const { return m_convertedPath; }
    int getConvertState() const { return m_convertState; }
    int percent() const { return m_percent; }

    DownedVideoinfoWidget* factsStrip() const { return m_infoWidget; }
    RetractLabel* nameLabel() const { return m_labVideoName; }
    MouseImageWidget* thumbnail() const { return m_videoIconWidget; }
    QImageButton* convertButton() const { return m_btnConvert; }
    QImageButton* cancelButton() const { return m_btnStop; }
    QImageButton* pauseButton() const { return m_btnPause; }
    QImageButton* playButton() const { return m_btnPlay; }
    const QImage& still() const { return m_thumbnail; }
    const ombrix::download::SourceFacts& sourceFacts() const { return m_source; }

signals:
    void emitDelete();
    void emitVideoPlay(const QString& path);
    void emitSendVideoPathToConvertWidget(const QString& path);

public slots:
    void OnBtnEdit();
    void SlotOnBtnConverter();
    void VideoStartPlay();
    void UpdataTime();
    void OnCancelConvert();
    void OnPauseConvert();
    void OnContinueConvert();
    void OnBtnDelete();
    void ChangeName();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The name, elided to its room, with the rename button right after its text.
    void showName();
    void StartToConvertVideo();
    void stopConverter();
    void conversionFailed();
    void setConvertState();

    MouseImageWidget* m_videoIconWidget;
    QLabel* m_labNameIcon;
    RetractLabel* m_labVideoName;
    qSliderCtrl* m_progressBar;
    QLabel* m_labProgress;
    QImageButton* m_btnPlay;
    QImageButton* m_btnPause;
    QImageButton* m_btnConvert;
    QImageButton* m_btnStop;
    QImageButton* m_btnClose;
    QImageButton* m_btnEdit;
    DownedVideoinfoWidget* m_infoWidget;
    QLabel* m_labSucessImage;
    QLabel* m_labelFormatTo;

    QString m_videoPath;
    QString m_videoName;
    QString m_convertedPath; // whole outputs only
    QString m_convertingPath;
    int m_convertState = Ready;
    int m_percent = 0;
    QString m_url;
    QString m_convertFormat;
    void* m_converter = nullptr;
    QTimer* m_timer = nullptr;
    FormatProfile m_profile;
    ombrix::download::SourceFacts m_source;
    QImage m_thumbnail;
};
