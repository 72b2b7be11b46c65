// The one relay of device events for the process: a thread of its own runs the device
// library's listener, and each plug or unplug reaches the GUI thread as a signal.
#pragma once

#include <QObject>

#include <atomic>
#include <thread>

class QDistinguishiPhone : public QObject
{
    Q_OBJECT

public:
    static QDistinguishiPhone* GetInstance();

    // Starts the listener unless it runs.
    void InitDetectIOS();
    // Stops the listener and waits for its thread; the application's end does this. A
    // later InitDetectIOS starts it afresh, knowing no device.
    void StopDetectIOS();

    // What the listener's callback does with an event, on the library's thread.
    void relay(int mode, int deviceId);

signals:
    void emitSendConnctIOSInfo(int mode, int info);
    void emitSendNotConnectIOSInfo(int mode, int info);
    void emitDeviceConnected(bool connected);

private:
    QDistinguishiPhone() = default;
    ~QDistinguishiPhone() override;

    std::thread m_listener;
    std::atomic<bool> m_listening{false};
};

// The callback handed to the device library's listener.
int OnCallBack(int mode, int deviceId);
