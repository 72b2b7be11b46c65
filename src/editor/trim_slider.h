// The editor's timeline bar: a draggable play head over a painted bar that holds the
// trim sections as marker pairs, turns them into trim records and back, and during
// section play makes the head skip what is not kept.
#pragma once

#include "editor/trim_marks.h"
#include "edits/trim_settings.h"

#include <QList>
#include <QWidget>

class QSliderCtrlBtn;
class QTrimProgressCtrl;

class QTrimSlider : public QWidget
{
    Q_OBJECT

public:
    explicit QTrimSlider(QWidget* parent = nullptr);
    ~QTrimSlider() override;

    void addMarter(const TrimValue& value);
    void setTrimSetting(const TrimSettings& record);
    void getTrimSetting(TrimSettings& record) const;
    void ResetAllMarker();
    // Percent of the bar, clamped to 0..100; places the head without a signal, unless
    // section play must jump, or has played the last kept part (emitPlayedThrough).
    void setValue(float percent);
    double value() const { return m_value; }
    QSliderCtrlBtn* getSelSliderBtn() const { return m_selected; }
    double getStartCurrTrimTime() const;
    double getEndCurrTrimTime() const;
    void setPlayingTrim(bool playing) { m_playingTrim = playing; }
    bool playingTrim() const { return m_playingTrim; }
    void setEnabledPull(bool) { m_canDrag = true; }
    void ResetLayout();

    QTrimProgressCtrl* bar() const { return m_playProgress; }
    QSliderCtrlBtn* playHead() const { return m_head; }
    const QList<QSliderCtrlBtn*>& markers() const { return m_markers; }
    int barWidth() const;

public slots:
    void AddTrimMarker();
    void keepSelectedSection(bool keep);
    void setCurrMarker();

signals:
    void sendProgressValue(double fraction);
    void emitCurrTimeChange();
    void emitRefreshMarker();
    // Section play passed the last kept part: the head stands at the end, nothing is
    // sought.
    void emitPlayedThrough();

private slots:
    void btnMouseMove(QMouseEvent* e, int grab);
    void btnMarkerMove(QMouseEvent* e, int grab);
    void clickMarkerBtn();
    void ResetMarkerGeometry();
    void ProMousePress(QMouseEvent* e);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<editor::MarkSpan> spans() const;
    QSliderCtrlBtn* makeMarker(bool start);
    void placeMarker(QSliderCtrlBtn* marker);
    void valueFromHead();
    void valueAt(double position);
    void moveHead(int x);
    void select(QSliderCtrlBtn* start);

    QTrimProgressCtrl* m_playProgress = nullptr;
    QSliderCtrlBtn* m_head = nullptr;
    QSliderCtrlBtn* m_selected = nullptr;
    double m_value = 0;
    int m_leftLimit = 0;
    int m_headY = 0;
    int m_rightLimit = 0;
    int m_markerRow = 0;
    int m_markerWidth = 0;
    bool m_canDrag = true;
    QList<QSliderCtrlBtn*> m_markers;
    bool m_playingTrim = false;
};
