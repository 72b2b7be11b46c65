// A button of the authoring view: an icon glyph and a caption, painted in the product's
// look, as the main action (filled) or a plain one (outlined).
#pragma once

#include <QAbstractButton>

namespace nebrisk {

class IconButton : public QAbstractButton
{
public:
    enum Kind { Plain, Primary, IconOnly };

    IconButton(const QString& icon, const QString& caption, Kind kind, QWidget* parent);

    void setIcon(const QString& icon)
    {
        m_icon = icon;
        update();
    }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_icon;
    Kind m_kind;
    bool m_hover = false;
};

} // namespace nebrisk
