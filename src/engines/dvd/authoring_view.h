// The authoring view itself: the ordered list of videos with its tool row, the disc's
// settings, the main action with progress and cancel, and the expand button that asks
// the host for more room.
#pragma once

#include "disc_settings.h"
#include "video_list.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class INebriskCallback;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;
class QTimer;

namespace nebrisk {

class DiscAuthor;
class IconButton;

namespace Ui {
struct AuthoringView
{
    IconButton* m_btnAdd;
    IconButton* m_btnRemove;
    IconButton* m_btnUp;
    IconButton* m_btnDown;
    IconButton* m_btnExpand;
    QLabel* m_labTotal;
    QListWidget* m_list;
    QLabel* m_labEmpty;
    QWidget* m_panel;
    QLabel* m_labDisc;
    QLabel* m_labStandard;
    QComboBox* m_cmbStandard;
    QLabel* m_labAspect;
    QComboBox* m_cmbAspect;
    QLabel* m_labLabel;
    QLineEdit* m_editLabel;
    QLabel* m_labSaveAs;
    QRadioButton* m_radIso;
    QRadioButton* m_radFolder;
    QLineEdit* m_editPath;
    IconButton* m_btnBrowse;
    IconButton* m_btnCreate;
    IconButton* m_btnCancel;
    QProgressBar* m_progress;
    QLabel* m_labStatus;

    void setupUi(QWidget* view);
};
} // namespace Ui

class AuthoringView : public QWidget
{
    Q_OBJECT

public:
    explicit AuthoringView(INebriskCallback* callback, QWidget* parent = nullptr);
    ~AuthoringView() override;

    const VideoList& videos() const { return m_videos; }
    DiscSettings settings() const;
    bool isWorking() const { return m_author != nullptr; }

public slots:
    // Adds the files in order; those the engine cannot read as video are left out and
    // the status line says why.
    Q_INVOKABLE void addVideos(const QStringList& paths);
    void removeSelected();
    void moveUp();
    void moveDown();
    void createDisc();
    void cancel();
    // Cancels and waits for the work to end, undone.
    void stopAndWait();
    void toggleExpanded();

signals:
    // The work ended: with the made disc's path, or without one and why.
    void discFinished(bool success, const QString& pathOrReason);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void refreshList(const QList<int>& selected = {});
    void refreshState();
    void showStatus(const QString& text, const QColor& colour);
    void chooseOutput();
    void outputKindChanged();
    void poll();
    QList<int> selectedRows() const;

    Ui::AuthoringView m_ui;
    INebriskCallback* m_callback;
    VideoList m_videos;
    std::unique_ptr<DiscAuthor> m_author;
    QTimer* m_poll;
    bool m_expanded = false;
};

} // namespace nebrisk
