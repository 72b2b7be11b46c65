// The base of a row in a page's list. Its face follows the mouse: normal, under the
// pointer, pressed (the list's current row, until the list sets another one normal).
// A press tells the list, a right press also asks for the list's menu, and the
// buttons the row names show only while the pointer is over it, also when the rows
// move under a pointer that stands still (a row taken out, a scroll).
#pragma once

#include <QList>
#include <QWidget>

#include <initializer_list>
#include <vector>

class ListRow : public QWidget
{
    Q_OBJECT

public:
    enum MouseState { Normal = 0, Hover = 1, Pressed = 2 };

    MouseState mouseState() const { return m_mouseState; }
    void setMouseState(MouseState state);

    // Shows the hover buttons and the hover face when the pointer is over the row, and
    // hides them when it is not: for the times when the row heard no leave.
    void followPointer();
    // The same for the pointer at `pointer`, in screen coordinates.
    void followPointerAt(const QPoint& pointer);

    // Makes `row` the current row of a list, held in `current`: the row before looks
    // normal again, unless it is `row` or no longer one of `rows`.
    template <class Row> static void makeCurrent(Row*& current, Row* row, const QList<Row*>& rows)
    {
        if (current && current != row && rows.contains(current))
            current->setMouseState(Normal);
        current = row;
    }

signals:
    void emitMousePress();
    void emitshowTreeMenu();

protected:
    explicit ListRow(QWidget* parent);

    // Buttons that show while the pointer is over the row and hide when it leaves.
    void setHoverButtons(std::initializer_list<QWidget*> buttons);

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The plain face: white, a touch of the selection colour under the pointer, the
    // selection colour with an accent edge when pressed; a line between rows.
    void paintEvent(QPaintEvent* event) override;

private:
    MouseState m_mouseState = Normal;
    std::vector<QWidget*> m_hoverButtons;
};
