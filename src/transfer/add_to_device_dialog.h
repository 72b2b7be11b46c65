// The device chooser: one radio row per listed device, exactly one of them marked while
// any is listed, and OK sending the marked device on the road it was opened for.
#pragma once

#include "foundation/widgets/image_widget.h"

#include <QString>

class QDeviceInfoBar;
class QImageButton;
class QScrollArea;
class QVBoxLayout;
struct QiphoneInfo;

class QAddToDeviceDialog : public QImageWidget
{
    Q_OBJECT

public:
    explicit QAddToDeviceDialog(QWidget* parent = nullptr);
    ~QAddToDeviceDialog() override;

    // Adds a row per record. A row stays marked as the user left it; the first row is
    // marked only when none is, and the device the user marked takes its mark back.
    void SetIOSInfoList(const QList<const QiphoneInfo*>& records);
    // Removes the row of `deviceId`. When it was the marked one, the first row left
    // takes the mark.
    void DeleteConnectIOSInfo(int mode, int deviceId);
    // True: the road to a device; false: the road to the computer.
    void SetIsTransferToDeviceOrComputer(bool toDevice);
    bool isTransferToDevice() const { return m_toDevice; }
    // Sends the first row's device without asking.
    void SeedSelectIOSInfo();

    const QList<QDeviceInfoBar*>& rows() const { return m_rows; }
    QImageButton* okButton() const { return m_btnOK; }
    QImageButton* cancelButton() const { return m_btnCancel; }

signals:
    void emitSendSelectIOSDeviceInfo(const QiphoneInfo* info);
    void emitSendDeviceInfoThatTransferVideoToComputer(const QiphoneInfo* info);
    void emitConnectDevicesSize(int rows);

public slots:
    void SlotOnBtnOK();
    void SlotOnBtnCancel();
    void SlotSetrdBtnClick();

private:
    void send(const QiphoneInfo* info);
    void markOnly(QDeviceInfoBar* chosen);

    QScrollArea* m_scrollArea;
    QWidget* m_scrollWidget;
    QVBoxLayout* m_barLayout;
    QImageButton* m_btnOK;
    QImageButton* m_btnCancel;
    QList<QDeviceInfoBar*> m_rows;
    bool m_toDevice = true;
    QString m_chosenUdid; // the device the user marked last, listed or not
};
