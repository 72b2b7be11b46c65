// A time field of the trim panel that tells a step by its arrows (or the Up and Down
// keys, or the wheel) from a time typed into it: a typed time is the time shown, so it
// has no milliseconds that the field does not show.
#pragma once

#include <QTimeEdit>

class TrimTimeEdit : public QTimeEdit
{
    Q_OBJECT

public:
    explicit TrimTimeEdit(QWidget* parent = nullptr);

    void stepBy(int steps) override;
    // True while a step changes the time; a change outside a step was typed or set.
    bool stepping() const { return m_stepping; }

private:
    bool m_stepping = false;
};
