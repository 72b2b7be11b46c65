// The Music tab of the Library page: the music files of the user's Music folder and of
// the last import, read on a worker thread and shown as tiles that play in the music
// panel, delete, show their folder, filter and sort.
#pragma once

#include "library/media_records.h"
#include "library/sorted_tile_view.h"

#include <QList>
#include <QStringList>

#include <memory>

class QAction;
class QGetMusicInfoThread;
class QVideoIconWidget;

class QLibraryMusicWidget : public SortedTileView
{
    Q_OBJECT

public:
    explicit QLibraryMusicWidget(QWidget* parent = nullptr);
    ~QLibraryMusicWidget() override;

    void Init();
    void InitMenu();
    // Reads every record on the worker; a request while a run is in progress starts
    // one more run when it ends.
    void GetMusicInfo();
    void SearchMusic(const QString& text);

    static QString musicFolder();
    static QString importFilter();

    const QList<MusicRecord>& records() const { return m_musicInfoList; }
    const QList<MusicRecord>& importList() const { return m_addMusicInfoList; }
    QString lastMusicPath() const { return m_lastMusicPath; }
    // No run in progress and none waiting.
    bool isIdle() const;

    // Adds `paths` as the import would, without the dialog.
    void importFiles(const QStringList& paths);

signals:
    void emitMusicCount(int count);

public slots:
    void SlotBeginToRetrievalMusic();
    void SlotStartToAddMusic();
    void SetMusicIconWidget();
    void SlotShowMenu();
    void SlotOnMenuPlayMusic();
    void SlotMusicWasDelete();
    void SlotOnMenuShowLocation();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void runFinished();
    SortKeys tileSortKeys() const override;
    MusicRecord recordOf(const QVideoIconWidget* tile) const;

    QList<MusicRecord> m_musicInfoList;
    QList<MusicRecord> m_addMusicInfoList;
    QAction* m_actPlay = nullptr;
    QAction* m_actDelete = nullptr;
    QAction* m_actLocation = nullptr;
    std::unique_ptr<QGetMusicInfoThread> m_getMusicInfoThread;
    bool m_runAgain = false;
    QString m_lastMusicPath = QStringLiteral(".");
};
