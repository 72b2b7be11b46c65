// The favourite star of a tile in the device-format chooser: a button drawn from a
// picture strip that reports presses and the pointer entering and leaving, and never
// clicks.
#pragma once

#include <QPixmap>
#include <QPushButton>

// 0 not a favourite, 1 the pointer over a star that is not one, 2 favourite.
enum ItemButtonState { StarOff = 0, StarHover = 1, StarOn = 2 };

class FormatItemButton : public QPushButton
{
    Q_OBJECT

public:
    explicit FormatItemButton(QWidget* parent = nullptr);

    // `path` is a whole file path; the button takes the size of one of its four frames.
    void setBtnImage(const QString& path);
    void setItemButtonState(ItemButtonState state);
    ItemButtonState itemButtonState() const { return m_state; }

signals:
    void emitMousePress();
    void emitMouseEnter();
    void emitMouseLeave();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_pixmap;
    ItemButtonState m_state = StarOff;
};
