// The Library page's left column: the Video, Music and Computer buttons, the first two
// with the number of their files; the button of the view on show is disabled.
#pragma once

#include <QWidget>

class QImageButton;

class QLibraryNavigationWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QLibraryNavigationWidget(QWidget* parent = nullptr);

    QImageButton* videoButton() const { return m_btnVideo; }
    QImageButton* musicButton() const { return m_btnMusic; }
    QImageButton* computerButton() const { return m_btnComputer; }

signals:
    void emitVideoWidget();
    void emitMusicWidget();
    void emitComputerWidget();

public slots:
    void SlotOnBtnVideo();
    void SlotOnBtnMusic();
    void SlotOnBtnComputer();
    void SlotSetVideoNumber(int count);
    void SlotSetMusicNumber(int count);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void markCurrent(QImageButton* current);

    QImageButton* m_btnVideo;
    QImageButton* m_btnMusic;
    QImageButton* m_btnComputer;
};
