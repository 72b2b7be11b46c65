// Makes one disc on a thread of its own: encodes each video into a DVD title through
// the media engine, authors the titles with dvdauthor and, for an image, packs them
// with genisoimage. Everything is made in a hidden folder beside the output and moved
// into place only when whole, so a failure or a cancel leaves nothing behind and
// nothing that exists is ever overwritten.
#pragma once

#include "authoring_steps.h"
#include "disc_settings.h"
#include "video_list.h"

#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

namespace nebrisk {

class DiscAuthor : public QThread
{
    Q_OBJECT

public:
    DiscAuthor(QList<DiscVideo> videos, DiscSettings settings, QObject* parent = nullptr);
    // Cancels and waits.
    ~DiscAuthor() override;

    void cancel() { m_cancel = true; }

    // How far the work is, 0..1, and what it does now.
    double progress() const { return m_progress.load(); }
    QString stage() const;
    bool succeeded() const { return m_succeeded.load(); }
    // Why the disc was not made; empty after success.
    QString failure() const;

protected:
    void run() override;

private:
    bool make(const QString& staging);
    bool encode(int index, const QString& output, int videoKbps, int64_t doneBefore);
    bool runTool(const ToolRun& tool, const QString& what, double from, double to);
    bool fail(const QString& why);
    void setStage(const QString& text);

    const QList<DiscVideo> m_videos;
    const DiscSettings m_settings;
    const int64_t m_total;
    std::atomic<bool> m_cancel{false};
    std::atomic<double> m_progress{0.0};
    std::atomic<bool> m_succeeded{false};
    mutable QMutex m_lock; // guards m_stage and m_failure
    QString m_stage;
    QString m_failure;
};

} // namespace nebrisk
