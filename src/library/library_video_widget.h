// The Video tab of the Library page: the videos of the user's Videos folder, of the
// last import and of the last hand-off from the Transfer page, probed for length and
// thumbnail and shown as tiles that play, delete, show their folder, filter and sort.
#pragma once

#include "library/media_records.h"
#include "library/sorted_tile_view.h"
#include "library/video_probe.h"

#include <QList>
#include <QStringList>

#include <memory>

class QVideoIconWidget;
class VideoProbePass;

class QLibraryVideoWidget : public SortedTileView
{
    Q_OBJECT

public:
    explicit QLibraryVideoWidget(QWidget* parent = nullptr);
    ~QLibraryVideoWidget() override;

    void Init();
    void InitMenu();
    // Probes every record off the GUI thread, then shows them all as tiles. A pass
    // asked for while one runs replaces it.
    void GetVideoInfo();
    void SetIconWidget();
    void searchVideo(const QString& text);

    // The folder the scan walks: the user's Videos folder.
    static QString videoFolder();
    // The import dialog's filter.
    static QString importFilter();

    const QList<VideoRecord>& records() const { return m_videoList; }
    const QList<VideoRecord>& importList() const { return m_importList; }
    const QList<VideoRecord>& transferList() const { return m_transferList; }
    QString lastVideoPath() const { return m_lastVideoPath; }
    // A probe pass is in progress.
    bool isProbing() const;

    // Adds `paths` as the import would, without the dialog.
    void importFiles(const QStringList& paths);

signals:
    void emitSendVideoCount(int count);
    void emitGetVideoInfoHadEnd();

public slots:
    void SlotBeginToRetrievalVideo();
    void SlotStartToAddVideo();
    void SlotTransferVideoPathList(const QStringList& videoPathList);
    void SlotPlayVideo();
    void SlotShowVideoMenu();
    void SlotOnMenuDeleteVideo();
    void SlotOnMenuShowLocation();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    SortKeys tileSortKeys() const override;
    void afterListChange();
    void takeFacts(int first, const QVector<VideoFacts>& facts);
    void passFinished();
    VideoRecord recordOf(const QVideoIconWidget* tile) const;

    QList<VideoRecord> m_videoList;
    QList<VideoRecord> m_importList;
    QList<VideoRecord> m_transferList;
    QString m_lastVideoPath = QStringLiteral(".");
    // The records of the pass in progress, whose facts its batches bring.
    QList<VideoRecord> m_probing;
    std::unique_ptr<VideoProbePass> m_probePass;
};
