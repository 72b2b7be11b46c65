// One row of the device chooser: a radio button, a device glyph and "name's kind".
#pragma once

#include <QWidget>

class QRadioButton;
class RetractLabel;
struct QiphoneInfo;

class QDeviceInfoBar : public QWidget
{
    Q_OBJECT

public:
    explicit QDeviceInfoBar(QWidget* parent = nullptr);
    ~QDeviceInfoBar() override;

    // The record is not the row's; it outlives the row.
    void SetBarIOSInfo(const QiphoneInfo* info);
    const QiphoneInfo* GetBarIOSInfo() const { return m_info; }

    void setCheck(bool checked);
    bool getCheck() const { return m_checked; }

    QRadioButton* radioButton() const { return m_rdBtn; }
    RetractLabel* label() const { return m_labDeviceInfo; }

signals:
    void emitrdBtnClick();

public slots:
    void SlotOnrdBtnClick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QiphoneInfo* m_info = nullptr;
    bool m_checked = false;
    QRadioButton* m_rdBtn;
    RetractLabel* m_labDeviceInfo;
};
