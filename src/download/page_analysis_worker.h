// The worker of one download task: on a thread of its own it has the analysis library
// find the streams behind a page address, or join the downloaded segments into the
// output file, and reports to its owner through queued signals.
#pragma once

#include "download/request_headers.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <thread>

struct IQuavix;

// What an analysis found, copied out of the library's record.
struct PageAnalysis
{
    int code = -2; // 0 success, -2 a final failure, other values a failure that may pass
    bool failed = true;
    qint64 totalSize = 0;    // bytes, exact or estimated; 0 when unknown
    QString directUrl;       // one stream, or
    QStringList segmentUrls; // segments to fetch in order and join
    QString title;
    QString extension;
    RequestHeaders headers; // to send with every request of the streams

    bool found() const
    {
        return code == 0 && !failed && (!directUrl.isEmpty() || !segmentUrls.isEmpty());
    }
};
Q_DECLARE_METATYPE(PageAnalysis)

class QDownloadURLAnalysis : public QObject
{
    Q_OBJECT

public:
    static constexpr int kNoMedia = -2;

    explicit QDownloadURLAnalysis(QObject* parent = nullptr);
    // A run still going on is left to end by itself; its result is dropped.
    ~QDownloadURLAnalysis() override;

    void SetUrl(const QString& url);
    // The handle for joins; the worker closes it. Without one it makes its own.
    void setDll_IQuavix(IQuavix* handle);

    // Starts an analysis of the address, after any earlier run has ended.
    void startAnalysis();
    // Starts a join of paths (in order) into output, after any earlier run has ended.
    void combineFiles(const QString& output, const QStringList& paths);

signals:
    void emitAnalysisOK(const PageAnalysis& result);
    // 0 when the output is whole; -1 otherwise, with the segments kept for another try.
    // path is where the output went: its own name, or the next free one when a file took
    // that name meanwhile. kNoMedia, with path the segment, when a segment is no media.
    void emitCombinFinish(int result, const QString& path);

private:
    struct Shared;
    void run(std::function<void()> body);

    QString m_url;
    std::shared_ptr<IQuavix> m_handle;
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
