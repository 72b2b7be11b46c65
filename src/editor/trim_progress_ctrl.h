// The trim slider's bar: paints the track and every section in keep or delete colours
// (brighter for the selected one), and reports presses.
#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

class QSliderCtrlBtn;

class QTrimProgressCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit QTrimProgressCtrl(QWidget* parent = nullptr);
    ~QTrimProgressCtrl() override;

    void SetBottomImage(const QString& path);
    void SetTopMarkerImage(const QString& path);
    void SetTopSelMarkerImage(const QString& path);
    void SetDelTopMarkerImage(const QString& path);
    void SetDelTopSelMarkerImage(const QString& path);
    void setMarkerList(QList<QSliderCtrlBtn*>* markers) { m_markers = markers; }
    void setKeepSelectSection(bool keep);
    bool isKeepSelectSection() const { return m_keep; }

public slots:
    void RefreshMarker() { update(); }

signals:
    void emitMousePress(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_keep = true;
    QPixmap m_track;
    QPixmap m_keepPicture;
    QPixmap m_keepSelected;
    QPixmap m_deletePicture;
    QPixmap m_deleteSelected;
    int m_cap = 3;
    QList<QSliderCtrlBtn*>* m_markers = nullptr;
};
