// Turns the system's requests to end the program (SIGTERM at a shutdown or logout,
// SIGHUP when the terminal goes, SIGINT from Ctrl+C) into a signal on the GUI thread, so
// that the program ends as closing its window ends it, keeping what a close keeps.
#pragma once

#include <QObject>

class QSocketNotifier;

class SystemQuit : public QObject
{
    Q_OBJECT

public:
    // Catches the three from now on; one object in the process.
    explicit SystemQuit(QObject* parent = nullptr);
    ~SystemQuit() override;

signals:
    // Once, at the first of them.
    void quitRequested();

private:
    void arrived();

    QSocketNotifier* m_notifier = nullptr;
    bool m_told = false;
};
