// The Trim panel of the edit dialog: adds a marker pair at the play position, resets
// every section, chooses keep or delete, shows and takes the selected section's times,
// and starts or stops section play.
#pragma once

#include "editor/trim_time_edit.h"

#include <QWidget>

#include <cstdint>

class QAction;
class QImageButton;
class QLabel;
class QMenu;
class QSliderCtrlBtn;

class QTrimOperatedlgDlg : public QWidget
{
    Q_OBJECT

public:
    // `duration` answers the item's length in microseconds.
    explicit QTrimOperatedlgDlg(QWidget* parent = nullptr);
    ~QTrimOperatedlgDlg() override;

    void setDuration(uint64_t microseconds) { m_duration = microseconds; }
    void setCurrTrimBtn(QSliderCtrlBtn* marker);
    void MarkerSetCtrl(bool enable);
    void StopPlaySet();
    void setSelectedSection(bool keep);

    QImageButton* m_btnTrim = nullptr;
    QImageButton* m_btnPlaySection = nullptr;
    QImageButton* m_btnPauseSection = nullptr;
    QImageButton* m_btnReset = nullptr;
    TrimTimeEdit* m_teStartTime = nullptr;
    TrimTimeEdit* m_teEndTime = nullptr;
    QLabel* m_label = nullptr;
    QImageButton* m_btnKeepSection = nullptr;
    QMenu* keepMenu() const { return m_menu; }
    QString keepCaption() const { return m_keepCaption; }

signals:
    void OnTrimBtn();
    void OnResetTrim();
    void emitPlaySection();
    void emitStopSection();
    void emitKeepOrDelete(bool keep);

public slots:
    void SlotOnMenuKeepAction();
    void SlotOnMenuDeleteAction();

private slots:
    void OnPlayBtn();
    void OnPauseBtn();
    void AddTrimBtn();
    void ResetTrimBtn();
    void OnBtnKeepSection();
    void startTrimTimeChange();
    void endTrimTimeChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showTime(QTimeEdit* edit, uint64_t microseconds);
    void takeTime(TrimTimeEdit* edit, QSliderCtrlBtn* marker);

    QMenu* m_menu = nullptr;
    QAction* m_keepAction = nullptr;
    QAction* m_deleteAction = nullptr;
    QSliderCtrlBtn* m_current = nullptr;
    QString m_keepCaption;
    uint64_t m_duration = 0;
};
