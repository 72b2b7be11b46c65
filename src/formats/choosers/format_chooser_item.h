// One tile of the format chooser: the format's icon on a press-state frame. A double
// click picks the format.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class QKWFormatItem : public QWidget
{
    Q_OBJECT

public:
    enum MouseState { Normal = 0, Hover = 1, Pressed = 2 };

    explicit QKWFormatItem(QWidget* parent = nullptr);

    // Stores the three texts (note the order) and loads the icon "/format/image/" +
    // imagename.
    void SetFormatIconBgImage(const QString& imagename, const QString& relevantfile,
                              const QString& itemname);
    // Back to the normal frame.
    void SetMouseState();

    QString relevantfile() const { return m_relevantfile; }
    QString itemname() const { return m_itemname; }
    QString imagename() const { return m_imagename; }
    int mouseState() const { return m_mouseState; }
    bool hasIcon() const { return !m_icon.isNull(); }

signals:
    void emitMousePress();
    void emitMouseDoubleClick(QKWFormatItem* formatItem);
    void emitSendIconImage(const QString& iconImg);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setMouseState(int state);

    QString m_relevantfile;
    QString m_itemname;
    QString m_imagename;
    QPixmap m_pressStrip;
    QImage m_icon;
    int m_mouseState = Normal;
};
