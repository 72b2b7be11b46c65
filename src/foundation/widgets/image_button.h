// The push button of every page and dialog: drawn from one picture strip of four
// frames (normal, hover, pressed, disabled), with optional captions and count badges.
#pragma once

#include <QImage>
#include <QPushButton>
#include <QString>

class QImageButton : public QPushButton
{
public:
    enum State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

    explicit QImageButton(QWidget* parent = nullptr);
    ~QImageButton() override;

    // Takes the strip at `path` (an absolute file) and the size of one frame. A strip
    // that does not load, is 0 wide or is more than 1000 high is refused: the button
    // is left without a strip, keeps its size and draws nothing.
    bool setBtnImage(const QString& path);

    void setBtnText(const QString& text);
    void setFormatBtnText(const QString& text);
    void setTrimBtnText(const QString& text);
    // Shortened with "..." until it fits one 46 px wide line box of the button's height.
    void setConvertText(const QString& text);
    // Count badges; "0" shows none.
    void setBtnTextAndImage(const QString& count);
    void setMainDownloadBtnTextAndImage(const QString& count);

    // A disabled button with the over state shows its pressed frame.
    void setOverState(bool over);
    void setCanCursorChaneg(bool change);

    int state() const { return m_state; }
    bool hasStrip() const { return !m_strip.isNull(); }
    // The strip it draws from, shared with every button of the same picture.
    QImage strip() const { return m_strip; }
    QString convertText() const { return m_convertText; }
    QString badge() const { return m_badge; }
    QString mainBadge() const { return m_mainBadge; }
    bool overState() const { return m_overState; }

    // The strip frame that the current state shows.
    int frame() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setState(int state);

    QImage m_strip;
    int m_state = Normal;
    bool m_cursorChange = true;
    QString m_btnText;
    QString m_formatText;
    QString m_badge;
    QString m_mainBadge;
    QString m_trimText;
    QString m_convertText;
    bool m_overState = false;
};
