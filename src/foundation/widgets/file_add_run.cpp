/*
 * Drives the adding from a zero-interval single-shot timer that fires inside the modal box's own
 * event loop. run() blocks in exec() while addNext handles one path and arms the timer again; the
 * end of the list and the box's stop signal both close the box through cancel().
 */
#include "foundation/widgets/file_add_run.h"

#include "foundation/widgets/loading_dialog.h"

#include <QTimer>

FileAddRun::FileAddRun(QObject* parent)
    : QObject(parent)
    , m_step(new QTimer(this))
{
    m_step->setSingleShot(true);
    m_step->setInterval(0);
    connect(m_step, &QTimer::timeout, this, &FileAddRun::addNext);
}

FileAddRun::~FileAddRun() = default;

void FileAddRun::run(const QStringList& paths, const std::function<void(const QString&)>& addOne)
{
    if (paths.isEmpty() || m_dialog)
        return;
    m_paths = paths;
    m_index = 0;
    m_addOne = addOne;
    m_dialog = std::make_unique<QLoadingDlg>();
    connect(m_dialog.get(), &QLoadingDlg::seedStopAddFile, this, &FileAddRun::cancel);
    m_step->start();
    // Closed by Cancel, or by the end of the list.
    m_dialog->exec();
    // A cancel() made from within addOne is followed by addNext arming the timer again, so it is
    // stopped once more here.
    m_step->stop();
    m_dialog.reset();
    m_paths.clear();
    m_addOne = nullptr;
}

void FileAddRun::cancel()
{
    m_step->stop();
    if (m_dialog)
        m_dialog->done(0);
}

void FileAddRun::addNext()
{
    if (!m_dialog)
        return;
    const int count = m_paths.size();
    // The box closes one turn after the last file, so three files take four turns.
    if (m_index >= count) {
        cancel();
        return;
    }
    const QString path = m_paths.at(m_index);
    ++m_index;
    m_dialog->setAddFilePath(path);
    m_dialog->setAddCount(QStringLiteral("%1/%2").arg(m_index).arg(count));
    m_dialog->setProgressVale(float(m_index * 100.0 / count));
    m_addOne(path);
    m_step->start();
}
