#include "transfer/distinguish_iphone.h"

#include "transfer/transfer_log.h"

#include <zelomanager.h>

#include <QCoreApplication>

#include <chrono>

QDistinguishiPhone* QDistinguishiPhone::GetInstance()
{
    // Made on the GUI thread before the listener starts; never destroyed, as the
    // listener may still call in while the process ends.
    static QDistinguishiPhone* instance = new QDistinguishiPhone;
    return instance;
}

QDistinguishiPhone::~QDistinguishiPhone() = default;

void QDistinguishiPhone::InitDetectIOS()
{
    if (m_listener.joinable())
        return;
    m_listening = true;
    m_listener = std::thread([this] {
        IOSListener(&OnCallBack);
        m_listening = false;
    });
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &QDistinguishiPhone::StopDetectIOS,
                Qt::UniqueConnection);
}

void QDistinguishiPhone::StopDetectIOS()
{
    if (!m_listener.joinable())
        return;
    // The listener may not have begun when asked: ask until it has ended.
    while (m_listening) {
        StopIOSListener();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_listener.join();
}

void QDistinguishiPhone::relay(int mode, int deviceId)
{
    if (mode == kZeloDevicePlugged) {
        // A device reached over Wi-Fi is not listed.
        if (IsWiFiConnect(deviceId))
            return;
        emit emitSendConnctIOSInfo(mode, deviceId);
        emit emitDeviceConnected(true);
    } else if (mode == kZeloDeviceRemoved) {
        emit emitSendNotConnectIOSInfo(mode, deviceId);
        emit emitDeviceConnected(false);
    }
}

int OnCallBack(int mode, int deviceId)
{
    qCDebug(transferLog) << "mode:" << mode << " devinfo:" << deviceId;
    QDistinguishiPhone::GetInstance()->relay(mode, deviceId);
    return 0;
}
