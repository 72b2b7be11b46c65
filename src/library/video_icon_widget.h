// The one tile of the library's three views: a video, a music file, or, in the
// computer view, a folder or a playable file. It draws its picture under a framed
// background, shows name, date and length, offers a delete button, and tells its view
// of presses, right clicks and double clicks; the view decides what they do.
#pragma once

#include "library/media_records.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

class QImageButton;
class QLabel;
class RetractLabel;

class QVideoIconWidget : public QWidget
{
    Q_OBJECT

public:
    enum MouseState { Normal = 0, Hover = 1, Pressed = 2 };

    explicit QVideoIconWidget(QWidget* parent = nullptr);
    ~QVideoIconWidget() override;

    void SetVideoIconWidgetInfo(const VideoRecord& info);
    void SetMusicIconWidgetInfo(const MusicRecord& info);
    void SetComputerIconWidget(const QString& name, const QString& folderPath);
    void SetMusicAndVideofromComputer();
    // Back to the normal look; the delete button goes unless a press is being handled.
    void SetMouseState();

    QString GetIconName() const { return m_iconName; }
    bool GetIsVideoIcon() const { return m_isVideoIcon; }
    bool GetIsMusicIcon() const { return m_isMusicIcon; }
    const VideoRecord& GetVideoInfo() const { return m_videoInfo; }
    const MusicRecord& GetMusicInfo() const { return m_musicInfo; }

    // The name the tile shows, which search matches.
    QString shownName() const;
    bool isComputer() const { return m_isComputer; }
    bool isComputerMedia() const { return m_isComputerMedia; }
    QString folderPath() const { return m_folderPath; }
    int mouseState() const { return m_mouseState; }
    // The record's picture; null when the tile shows its default picture.
    const QImage& picture() const { return m_picture; }
    const QPixmap& defaultPicture() const { return m_defaultPicture; }
    // Where the picture is drawn.
    static QRect pictureArea();
    // The delete button, made at the first press that shows it; null before.
    QImageButton* deleteButton() const { return m_btnDelete; }
    bool deleteButtonShown() const;
    QLabel* dateLabel() const { return m_labDate; }
    QLabel* timeLabel() const { return m_labTime; }

signals:
    void emitIconWasSelected();
    void emitIconWasDelete();
    void emitIconWasRightClick();
    void emitIconWasPlayed();
    void emitOpenFolder(const QString& folder);

public slots:
    void SlotOnBtnDelete();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setTexts(const QString& name, const QString& date, const QString& length);
    void setMouseStateNow(int state);
    void showDeleteButton();

    VideoRecord m_videoInfo;
    MusicRecord m_musicInfo;
    QPixmap m_background;
    QImage m_picture;
    QPixmap m_defaultPicture; // shared by the tiles that have no picture of their own
    int m_mouseState = Normal;
    bool m_isComputer = false;
    QString m_folderPath;
    QString m_iconName;
    bool m_isVideoIcon = false;
    bool m_isMusicIcon = false;
    bool m_isComputerMedia = false;

    RetractLabel* m_labVideoName;
    QLabel* m_labDate;
    QLabel* m_labTime;
    QImageButton* m_btnDelete = nullptr;
};
