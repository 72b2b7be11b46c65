// The Library page: the navigation column with Video, Music and Computer, a tool row
// with scan and import (back and forward on the Computer tab), the Sort menu and the
// search field, and the three views, one on show. It relays the videos that the
// Transfer page copied from a device to the video view.
#pragma once

#include "library/tile_sort.h"

#include <QMap>
#include <QWidget>

class LibrarySortMenu;
class QHBoxLayout;
class QImageButton;
class QImageWidget;
class QLabel;
class QLibraryComputerWidget;
class QLibraryMusicWidget;
class QLibraryNavigationWidget;
class QLibraryVideoWidget;
class QLineEdit;
class QMovie;
class QTabWidget;
class QVBoxLayout;
class SortedTileView;

class QLibraryWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QLibraryWidget(QWidget* parent = nullptr);
    ~QLibraryWidget() override;

    QLibraryVideoWidget* videoView() const { return m_videoWidget; }
    QLibraryMusicWidget* musicView() const { return m_musicWidget; }
    QLibraryComputerWidget* computerView() const { return m_computerWidget; }
    QLibraryNavigationWidget* navigation() const { return m_navWidget; }
    QTabWidget* tabs() const { return m_tabWidget; }
    QImageButton* retrievalButton() const { return m_btnRetrieval; }
    QImageButton* importButton() const { return m_btnImport; }
    QImageButton* sortButton() const { return m_btnSorted; }
    QLineEdit* searchField() const { return m_lineSearch; }
    QLabel* pathLabel() const { return m_labDir; }
    LibrarySortMenu* sortMenu() const { return m_sortMenu; }
    QString currentWidgetName() const { return m_currentWidgetName; }

signals:
    void emitBeginToRetrievalVideo();
    void emitBeginToRetrievalMusic();
    void emitBeginToAddVideo();
    void emitBeginToAddMusic();
    void emitBackToTheParentDir();
    void emitGoToTheNextDir();
    // Relayed from the Transfer page: files copied from a device, for the video view.
    void emitTransferVideoPathList(const QStringList& paths);

public slots:
    void SlotOnVideoWidget();
    void SlotOnMusicWidget();
    void SlotOnComputerWidget();
    void SlotOnBtnRetrieval();
    void SlotOnBtnImport();
    void SlotStopMovie();
    void SlotSearchItem(const QString& searchName);
    void SlotShowDir(const QString& dirString);
    void SlotOnBtnSorted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    void connectParts();
    void showView(QWidget* view, bool computer);
    void restoreSearchText();
    // The view on show.
    SortedTileView* currentView() const;
    void sortCurrentView(SortKey key);
    void placePathLabel();

    QVBoxLayout* m_layout;
    QHBoxLayout* m_topRow;
    QWidget* m_leadSpace;
    QImageButton* m_btnRetrieval;
    QImageButton* m_btnImport;
    QImageButton* m_btnSorted;
    QImageButton* m_btnDisplay;
    QImageWidget* m_searchWidget;
    QLineEdit* m_lineSearch;
    QLibraryNavigationWidget* m_navWidget;
    QTabWidget* m_tabWidget;
    QLibraryVideoWidget* m_videoWidget;
    QLibraryMusicWidget* m_musicWidget;
    QLibraryComputerWidget* m_computerWidget;
    QLabel* m_labMovie;
    QLabel* m_labDir;
    QMovie* m_movie;
    LibrarySortMenu* m_sortMenu;
    QString m_currentWidgetName;
    QMap<QString, QString> m_searchTextMap;
};
