// One row of the device video list: the video's name and size and a button that copies
// it to the computer.
#pragma once

#include <QStringList>
#include <QWidget>

class QImageButton;
class QLabel;
class RetractLabel;
struct QDeviceMediaInfo;

class QDeviceTransferToComputerBar : public QWidget
{
    Q_OBJECT

public:
    explicit QDeviceTransferToComputerBar(QWidget* parent = nullptr);
    ~QDeviceTransferToComputerBar() override;

    void SetMediaInfo(const QDeviceMediaInfo& info);
    QString devicePath() const { return m_path; }
    QString name() const { return m_name; }
    QLabel* sizeLabel() const { return m_labSize; }
    QImageButton* copyButton() const { return m_btnToComputer; }

signals:
    // One device path and one name.
    void emitSendTransferVideoPath(const QStringList& paths, const QStringList& names);

public slots:
    void SlotOnBtnToComputer();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    QString m_name;
    RetractLabel* m_labVideoName;
    QLabel* m_labSize;
    QImageButton* m_btnToComputer;
};
