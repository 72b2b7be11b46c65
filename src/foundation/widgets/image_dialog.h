// The base of the picture dialogs: paints one background picture over its whole area
// and takes that picture's size as its own.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <QString>

class QTimer;

// Whether a press `y` px below a dialog's top edge may drag it.
bool inDialogDragBand(int y);

class QImageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QImageDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~QImageDialog() override;

    // The picture at `path` (absolute) fixes the dialog's size (0 x 0 when it does not
    // load). What is painted is the picture of the same name under the Resources
    // folder: the part of `path` from its first "/image" on.
    bool SetImageBackgroud(const QString& path);
    QString backgroundPath() const { return m_backgroundPath; }

    // Lets the user drag the dialog by the band 1 to 36 px below its top edge.
    void setCanGrad(bool canDrag);

    // Fades the dialog out after 1.5 s; it stays open, transparent.
    void setTranslucentStart();

    static QImageDialog* GetSingle(QWidget* parent);
    static QString GetApplicationPath();

public slots:
    void UpdateTime();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_background;
    QString m_backgroundPath;
    bool m_canDrag = false;
    QPoint m_pressOffset;
    bool m_pressed = false;
    QTimer* m_fadeTimer = nullptr;
};
