// The Computer tab of the Library page: a folder browser that starts at the home
// folder and shows each opened folder's subfolders and playable files as tiles, with
// a history for Back and Forward. Media tiles play; the view deletes nothing.
#pragma once

#include "library/media_records.h"
#include "library/sorted_tile_view.h"

#include <QFileInfo>
#include <QList>
#include <QStringList>

class QAction;
class QVideoIconWidget;

class QLibraryComputerWidget : public SortedTileView
{
    Q_OBJECT

public:
    explicit QLibraryComputerWidget(QWidget* parent = nullptr);
    ~QLibraryComputerWidget() override;

    void InitDir();
    void InitMenu();
    void Searchfile(const QString& text);

    const QStringList& history() const { return m_dirList; }
    int whichOne() const { return m_whichOne; }
    int goWhichOne() const { return m_goWhichOne; }
    QAction* playAction() const { return m_actPlay; }
    const SortKeys& sortKeys() const { return m_keys; }
    const QList<MusicRecord>& musicRecords() const { return m_musicInfoList; }

signals:
    void emitShowDir(const QString& dir);

public slots:
    void SlotOpenFolder(const QString& folderName);
    void SlotBackToThePreDir();
    void SlotGoToTheNextDir();
    void SlotShowMenu();
    void SlotSetSelectIcon();
    void SlotOnMenuPlay();

private:
    void addFolderTile(const QFileInfo& folder, int folderNumber);
    void addMediaTile(QVideoIconWidget* tile, const QFileInfo& file, int64_t length);
    SortKeys tileSortKeys() const override { return m_keys; }
    void tilesSorted(SortKey key, int count) override;

    QStringList m_dirList;
    bool m_isNavigating = false;
    int m_whichOne = 0;
    int m_goWhichOne = 0;
    QAction* m_actPlay = nullptr;
    QAction* m_actDelete = nullptr;
    QAction* m_actLocation = nullptr;
    QAction* m_actChromecast = nullptr;
    QList<MusicRecord> m_musicInfoList;
    SortKeys m_keys;
};
