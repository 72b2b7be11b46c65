#include "download/page_analysis_worker.h"

#include "download/output_names.h"
#include "foundation/util/exclusive_files.h"

#include <quavix.h>
#include <scratch.h>

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <chrono>
#include <mutex>

Q_LOGGING_CATEGORY(lcAnalysis, "ombrix.download.analysis", QtWarningMsg)

namespace {

constexpr int kAnalysisCalls = 5;

std::shared_ptr<IQuavix> newHandle()
{
    return std::shared_ptr<IQuavix>(CreateQuavixHandle(), [](IQuavix* h) {
        if (h)
            CloseQuavixHandle(h);
    });
}

PageAnalysis copied(int code, const tagVideoInfo* info)
{
    PageAnalysis out;
    out.code = code;
    if (!info)
        return out;
    out.failed = code != 0 || info->kind == QUAVIX_KIND_FAILURE || info->failed != 0;
    out.totalSize = static_cast<qint64>(info->totalSize);
    out.title = QString::fromUtf8(info->title ? info->title : "");
    out.extension = QString::fromUtf8(info->extension ? info->extension : "");
    if (info->headers)
        out.headers = ombrix::download::parseHeaderLines(QByteArray(info->headers));
    if (info->kind == QUAVIX_KIND_STREAM && !info->segments) {
        out.directUrl = QString::fromUtf8(info->directUrl ? info->directUrl : "");
        return out;
    }
    for (const tagVideoSegment* s = info->segments; s && s->url; s = s->next)
        out.segmentUrls << QString::fromUtf8(s->url);
    return out;
}

} // namespace

// What the worker's thread shares with the worker: the thread may outlive it.
struct QDownloadURLAnalysis::Shared
{
    std::mutex lock;                       // guards owner
    QDownloadURLAnalysis* owner = nullptr; // null once the worker is gone

    bool dropped()
    {
        std::lock_guard<std::mutex> guard(lock);
        return owner == nullptr;
    }

    // Runs deliver on the owner's thread, unless the owner has gone.
    template <typename F> void post(F deliver)
    {
        std::lock_guard<std::mutex> guard(lock);
        if (owner)
            QMetaObject::invokeMethod(owner, deliver, Qt::QueuedConnection);
    }

    static int progress(char**, char**, void* user)
    {
        return static_cast<Shared*>(user)->dropped() ? 1 : 0;
    }
};

QDownloadURLAnalysis::QDownloadURLAnalysis(QObject* parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    qRegisterMetaType<PageAnalysis>();
    m_shared->owner = this;
}

QDownloadURLAnalysis::~QDownloadURLAnalysis()
{
    {
        std::lock_guard<std::mutex> guard(m_shared->lock);
        m_shared->owner = nullptr;
    }
    if (m_thread.joinable())
        m_thread.detach();
}

void QDownloadURLAnalysis::SetUrl(const QString& url)
{
    m_url = url;
}

void QDownloadURLAnalysis::setDll_IQuavix(IQuavix* handle)
{
    m_handle = std::shared_ptr<IQuavix>(handle, [](IQuavix* h) {
        if (h)
            CloseQuavixHandle(h);
    });
}

void QDownloadURLAnalysis::run(std::function<void()> body)
{
    if (m_thread.joinable())
        m_thread.join();
    m_thread = std::thread(std::move(body));
}

void QDownloadURLAnalysis::startAnalysis()
{
    const QByteArray address = ombrix::download::encodedAddress(m_url);
    std::shared_ptr<Shared> shared = m_shared;
    run([shared, address] {
        qCDebug(lcAnalysis) << "analysing" << address;
        // Each run has a handle of its own; it is gone when the run is.
        const std::shared_ptr<IQuavix> handle = newHandle();
        PageAnalysis result;
        if (handle) {
            for (int call = 1; call <= kAnalysisCalls && !shared->dropped(); ++call) {
                tagVideoInfo* info = nullptr;
                const int code = handle->InternetGetVideoUrl(&Shared::progress, address.constData(),
                                                             &info, shared.get());
                result = copied(code, info);
                handle->FreeVideoInfo(&info);
                if (code != QUAVIX_RETRY)
                    break;
                qCDebug(lcAnalysis) << "analysis failed, try" << call;
                for (int i = 0; i < 10 && !shared->dropped(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        shared->post([shared, result] {
            if (QDownloadURLAnalysis* owner = shared->owner)
                emit owner->emitAnalysisOK(result);
        });
    });
}

void QDownloadURLAnalysis::combineFiles(const QString& output, const QStringList& paths)
{
    if (!m_handle)
        m_handle = newHandle();
    std::shared_ptr<IQuavix> handle = m_handle;
    std::shared_ptr<Shared> shared = m_shared;
    run([shared, handle, output, paths] {
        const auto report = [&shared](int result, const QString& path) {
            shared->post([shared, result, path] {
                if (QDownloadURLAnalysis* owner = shared->owner)
                    emit owner->emitCombinFinish(result, path);
            });
        };
        if (paths.isEmpty()) {
            report(-1, output);
            return;
        }
        QString published;
        QString why;
        if (paths.size() == 1) {
            // One stream was downloaded as the output itself; one segment only needs its name,
            // once it is known to be media that a join would take.
            const QFileInfo file(paths.first());
            if (file.absoluteFilePath() == QFileInfo(output).absoluteFilePath()) {
                report(file.size() > 0 ? 0 : -1, output);
                return;
            }
            if (!handle || !handle->IsMediaFile(paths.first().toUtf8().constData())) {
                qCDebug(lcAnalysis) << "the one segment is no media" << paths.first();
                report(-1, output);
                return;
            }
            if (!ombrix::files::publishFile(paths.first(), output, &published, &why)) {
                qCDebug(lcAnalysis) << "cannot rename" << paths.first() << "to" << output << why;
                report(-1, output);
                return;
            }
            report(0, published);
            return;
        }
        if (!handle) {
            report(-1, output);
            return;
        }
        // A segment that is no media (a page of the server's in its place) would leave a hole
        // in the video: the join fails, and the segments stay for another try. Pieces of a
        // fragmented MP4 stream are media only after its first, the headers they share.
        const QByteArray first = paths.first().toUtf8();
        const bool pieces =
            handle->GetFileType(first.constData()) == QUAVIX_FILE_FRAGMENT &&
            handle->IsMediaPiece(first.constData(), paths.at(1).toUtf8().constData());
        for (const QString& path : paths) {
            const QByteArray name = path.toUtf8();
            const bool media = pieces && path != paths.first()
                                   ? handle->IsMediaPiece(first.constData(), name.constData())
                                   : handle->IsMediaFile(name.constData());
            if (!media) {
                qCDebug(lcAnalysis) << "a segment is no media" << path;
                report(kNoMedia, path);
                return;
            }
        }
        // The join writes a file of its own beside the output, in the output's format, and
        // that file then takes the output's name, or the next free one. Another program
        // joining into the same folder may take a free name between its choice and its
        // use: the list is made at the next one, and the join tried again under the next.
        const int dot = output.lastIndexOf(QLatin1Char('.'));
        const QString joinedName =
            dot > output.lastIndexOf(QLatin1Char('/'))
                ? QString(output.left(dot) + QStringLiteral(".joined") + output.mid(dot))
                : QString(output + QStringLiteral(".joined"));
        constexpr int kTries = 4;
        QString list;
        QFile listFile;
        bool written = false;
        for (int n = 0; n < kTries && !written; ++n) {
            list = ombrix::download::freeListName(output);
            written = !list.isEmpty() && ombrix::files::createExclusive(listFile, list);
        }
        // A killed join leaves the list and the joined file to the next start's sweep.
        scratch::Record listRecord(written ? QFile::encodeName(list).toStdString() : std::string());
        for (const QString& path : paths) {
            const QByteArray line = ombrix::download::joinListLine(path);
            written = written && listFile.write(line) == line.size();
        }
        written = written && listFile.flush();
        listFile.close();
        int r = -1;
        QString joined;
        const int kind = handle->GetFileType(paths.first().toUtf8().constData());
        for (int n = 0; written && r != 0 && n < kTries; ++n) {
            joined = ombrix::files::freePath(joinedName);
            if (joined.isEmpty())
                break;
            r = handle->CombineFiles(joined.toUtf8().constData(), list.toUtf8().constData(), "",
                                     kind);
            // A join that failed never names its file: a file there now is another's.
            if (r != 0 && !ombrix::files::nameTaken(joined))
                break;
        }
        QFile::remove(list);
        listRecord.forget();
        const scratch::Record joinedRecord(r == 0 ? QFile::encodeName(joined).toStdString()
                                                  : std::string());
        const bool whole = r == 0 && QFileInfo(joined).size() > 0 &&
                           ombrix::files::publishFile(joined, output, &published, &why);
        if (r == 0 && !whole) {
            qCDebug(lcAnalysis) << "cannot name the joined file" << output << why;
            QFile::remove(joined);
        }
        if (whole) {
            for (const QString& path : paths)
                QFile::remove(path);
        }
        report(whole ? 0 : -1, whole ? published : output);
    });
}
