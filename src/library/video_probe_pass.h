// A probe pass of the video view off the GUI thread: the files are probed on all cores
// and their facts come back to the GUI thread in list order, batch by batch, so the
// window keeps answering however many files a pass holds.
#pragma once

#include "library/video_probe.h"

#include <QObject>
#include <QSize>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <memory>
#include <thread>

class VideoProbePass : public QObject
{
    Q_OBJECT

public:
    explicit VideoProbePass(QObject* parent = nullptr);
    // Stops a pass in progress and waits for its threads.
    ~VideoProbePass() override;

    // Probes `paths`, fitting thumbnails into `box`. A pass still in progress is
    // stopped first, and nothing more of it arrives.
    void start(const QStringList& paths, const QSize& box);
    bool isRunning() const { return m_running; }

signals:
    // The facts of the files from `first` on, in list order; every file once.
    void batchReady(int first, const QVector<VideoFacts>& facts);
    // The pass has delivered its last batch.
    void finished();

private:
    void stop();
    void deliver(unsigned generation, int first, const QVector<VideoFacts>& facts, bool last);

    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_stop;
    unsigned m_generation = 0;
    bool m_running = false;
};
