// Takes files into a list one by one under the modal progress box: one file each turn
// of the event loop, so that the box paints and its Cancel is heard between them.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QLoadingDlg;
class QTimer;

class FileAddRun : public QObject
{
    Q_OBJECT

public:
    explicit FileAddRun(QObject* parent = nullptr);
    ~FileAddRun() override;

    // Calls `addOne` for each path in order while the box shows the path, the count
    // and the progress; returns when all are added or the box was cancelled. An empty
    // list shows no box; a call while a run is under way does nothing.
    void run(const QStringList& paths, const std::function<void(const QString&)>& addOne);
    bool running() const { return m_dialog != nullptr; }
    // Ends the run once the file being added is in.
    void cancel();

    QLoadingDlg* dialog() const { return m_dialog.get(); }

private:
    void addNext();

    std::unique_ptr<QLoadingDlg> m_dialog;
    QTimer* m_step;
    QStringList m_paths;
    int m_index = 0;
    std::function<void(const QString&)> m_addOne;
};
