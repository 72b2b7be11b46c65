/*
 * Makes the disc on its own thread: encodes each video to an MPEG file, has dvdauthor build the
 * DVD folder, has genisoimage write an image if one is wanted, and renames the result into place.
 * All of it happens in a staging folder beside the output, so a failed or cancelled run leaves
 * nothing under the output's name. Each step returns false through fail(), which keeps the reason,
 * and the steps after it are skipped. The thread that started it reads stage, failure and progress
 * meanwhile, the two texts under m_lock.
 */
#include "disc_author.h"

#include "authoring_steps.h"
#include "dvd_log.h"

#include <scratch.h>
#include <strovex.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace nebrisk {
namespace {

// Encoding takes this share of the progress; dvdauthor and genisoimage the rest.
constexpr double kEncodeShare = 0.9;

// Owns a converter for the length of encode(). An early return after a cancel or an error may
// leave it running, so it is stopped and closed before it is released.
struct Handle
{
    void* converter = Converter_Create(0);
    ~Handle()
    {
        Converter_Stop(converter);
        Converter_Close(converter);
        Converter_Release(converter);
    }
};

struct Config
{
    void* config = Config_Create();
    ~Config() { Config_Release(config); }
};

// Moves `from` to `to` unless `to` exists, in one step.
bool moveIntoPlace(const QString& from, const QString& to)
{
    // The test for an existing name and the rename are one system call, so a file that appears at
    // the last moment is not overwritten. On failure errno tells the reason, and make() reads it.
    return ::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD,
                       QFile::encodeName(to).constData(), RENAME_NOREPLACE) == 0;
}

// The last line of a tool's output that says what went wrong.
QString toolError(const QString& output)
{
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Searched from the end, because a general closing line may follow the real error. "INFO: a",
    // "ERR: no video", "done" gives "no video"; without an ERR: line the last line is used, and
    // without output an empty text.
    for (int i = lines.size() - 1; i >= 0; --i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(QLatin1String("ERR:")))
            return line.mid(4).trimmed();
    }
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

} // namespace

// m_total is worked out from m_videos in the initializer list, so m_videos must stay declared
// before it in the class.
DiscAuthor::DiscAuthor(QList<DiscVideo> videos, DiscSettings settings, QObject* parent)
    : QThread(parent)
    , m_videos(std::move(videos))
    , m_settings(std::move(settings))
    , m_total([this] {
        int64_t total = 0;
        for (const DiscVideo& v : m_videos)
            total += v.duration;
        return total;
    }())
{}

// A QThread must not be destroyed while it runs. The wait lasts until the run next looks at
// m_cancel, every 50 ms or so while encoding and 100 ms while a tool runs, and has removed its
// staging folder.
DiscAuthor::~DiscAuthor()
{
    cancel();
    wait();
}

QString DiscAuthor::stage() const
{
    // The worker replaces the text while the view reads it; the copy returned is made before the
    // lock is let go.
    QMutexLocker locker(&m_lock);
    return m_stage;
}

QString DiscAuthor::failure() const
{
    QMutexLocker locker(&m_lock);
    return m_failure;
}

void DiscAuthor::setStage(const QString& text)
{
    QMutexLocker locker(&m_lock);
    m_stage = text;
}

// Keeps the first reason and gives back false, so a step can end with `return fail(...)`. Once a
// cancel was asked for, the reason becomes the cancel message whatever `why` says, which is why
// the cancel checks pass an empty text.
bool DiscAuthor::fail(const QString& why)
{
    QMutexLocker locker(&m_lock);
    if (m_failure.isEmpty())
        m_failure = m_cancel.load() ? QStringLiteral("Cancelled: no disc was made.") : why;
    qCDebug(dvdLog) << "disc not made:" << m_failure;
    return false;
}

void DiscAuthor::run()
{
    // Checked again although the view did so before starting: the output may have appeared since.
    const QString problem = outputProblem(m_settings.outputPath, m_settings.output);
    if (!problem.isEmpty()) {
        fail(problem);
        return;
    }
    if (m_videos.isEmpty()) {
        fail(QStringLiteral("Add at least one video."));
        return;
    }
    const QFileInfo output(m_settings.outputPath);
    // Hidden, beside the output: on the same file system, so the last step is a rename.
    QTemporaryDir staging(output.absolutePath() + QStringLiteral("/.") + output.fileName() +
                          QStringLiteral("-XXXXXX"));
    if (!staging.isValid()) {
        fail(QStringLiteral("Cannot write in \"%1\".").arg(output.absolutePath()));
        return;
    }
    // A killed run leaves the staging folder to the next start's sweep.
    scratch::Record record(QFile::encodeName(staging.path()).toStdString());
    m_succeeded = make(staging.path());
    // Removed here and not left to the destructor, which would run after that of `record`. The
    // finished disc has already been moved out by now.
    staging.remove();
    if (m_succeeded)
        m_progress = 1.0;
}

bool DiscAuthor::make(const QString& staging)
{
    const int kbps = videoBitRate(m_total);
    if (kbps == 0)
        return fail(QStringLiteral("The videos last %1, but one disc holds at most %2.")
                        .arg(durationText(m_total), durationText(longestFit())));
    // Twice the disc, because two copies exist at a time: first the encoded titles and the DVD
    // folder, then the folder and the image.
    const int64_t needed = estimatedBytes(m_total, kbps) * 2;
    const QStorageInfo storage(staging);
    if (storage.isValid() && storage.bytesAvailable() < needed)
        return fail(QStringLiteral("There is not enough free space: the disc needs about %1 MB.")
                        .arg(needed / 1000000 + 1));

    QStringList titles;
    int64_t done = 0;
    for (int i = 0; i < m_videos.size(); ++i) {
        // Counted from 1 with at least two digits: title_01.mpg, title_02.mpg. The order on the
        // disc comes from the list `titles`, not from the names.
        const QString title =
            QStringLiteral("%1/title_%2.mpg").arg(staging).arg(i + 1, 2, 10, QLatin1Char('0'));
        if (!encode(i, title, kbps, done))
            return false;
        titles << title;
        done += m_videos.at(i).duration;
    }

    const QString disc = staging + QStringLiteral("/disc");
    setStage(QStringLiteral("Authoring the disc"));
    // The tools share the last tenth of the progress: up to 0.94 for the titleset, 0.95 for the
    // table of contents and 1.0 for the image.
    if (!runTool(titlesetRun(titles, disc, m_settings), QStringLiteral("dvdauthor"), kEncodeShare,
                 0.94))
        return false;
    if (!runTool(tableOfContentsRun(disc, m_settings), QStringLiteral("dvdauthor"), 0.94, 0.95))
        return false;
    // The folder now holds the titles, and the space is needed for the image.
    for (const QString& title : titles)
        QFile::remove(title);

    QString made = disc;
    if (m_settings.output == OutputKind::Iso) {
        setStage(QStringLiteral("Writing the disc image"));
        made = staging + QStringLiteral("/disc.iso");
        if (!runTool(imageRun(disc, made, m_settings), QStringLiteral("genisoimage"), 0.95, 1.0))
            return false;
    }
    // The last point at which a cancel counts; after the rename the disc stands.
    if (m_cancel.load())
        return fail(QString());
    if (!moveIntoPlace(made, m_settings.outputPath))
        return fail(
            errno == EEXIST
                ? QStringLiteral("\"%1\" appeared meanwhile; it was left as it is.")
                      .arg(QFileInfo(m_settings.outputPath).fileName())
                : QStringLiteral("Cannot move the disc into \"%1\".").arg(m_settings.outputPath));
    return true;
}

bool DiscAuthor::encode(int index, const QString& output, int videoKbps, int64_t doneBefore)
{
    const DiscVideo& video = m_videos.at(index);
    setStage(QStringLiteral("Encoding %1 (%2 of %3)")
                 .arg(video.name)
                 .arg(index + 1)
                 .arg(m_videos.size()));
    const FrameFormat frame = frameFormat(m_settings.standard);
    Config config;
    Config_SetVideoFormat(config.config, STROVEX_CODEC_MPEG2VIDEO);
    Config_SetVideoSize(config.config, frame.width, frame.height);
    Config_SetVideoFrameRate(config.config, frame.rateNum, frame.rateDen);
    // The screen shape of the disc; each picture is placed in it whole.
    if (m_settings.aspect == Aspect::Wide16x9)
        Config_SetVideoFrameAspectRatio(config.config, 16, 9);
    else
        Config_SetVideoFrameAspectRatio(config.config, 4, 3);
    Config_SetVideoBitRate(config.config, videoKbps);
    Config_SetAudioFormat(config.config, STROVEX_CODEC_AC3);
    Config_SetAudioBitRate(config.config, kAudioKbps);
    Config_SetAudioSampleRate(config.config, 48000);
    Config_SetAudioChannels(config.config, 2);
    // Declared after `config` and so destroyed before it: the converter is gone by the time the
    // configuration it was opened with is released.
    Handle handle;
    const QByteArray in = QFile::encodeName(video.path);
    const QByteArray out = QFile::encodeName(output);
    if (!Converter_Open(handle.converter, in.constData(), out.constData(), "dvd", config.config) ||
        !Converter_Start(handle.converter))
        return fail(QStringLiteral("\"%1\" cannot be encoded for a DVD.").arg(video.name));
    while (!Converter_IsCompleted(handle.converter)) {
        if (m_cancel.load())
            return fail(QString());
        if (Converter_HasFailed(handle.converter))
            return fail(QStringLiteral("Encoding \"%1\" failed.").arg(video.name));
        const int64_t at = Converter_GetConvertTime(handle.converter);
        // The lengths of the earlier titles count as done. With titles of 100, 200 and 100, and
        // the second at 50, this is 0.9 * 150 / 400 = 0.3375.
        if (m_total > 0)
            m_progress = kEncodeShare * static_cast<double>(doneBefore + at) / m_total;
        msleep(50);
    }
    // Being completed is not enough: the title counts as encoded once closing it has succeeded
    // too.
    if (!Converter_Close(handle.converter))
        return fail(QStringLiteral("Encoding \"%1\" failed.").arg(video.name));
    return true;
}

// Runs one program to its end and turns its exit into true or a reason. The progress stands at
// `from` meanwhile and jumps to `to` on success.
bool DiscAuthor::runTool(const ToolRun& tool, const QString& what, double from, double to)
{
    m_progress = from;
    QProcess process;
    process.setProcessEnvironment(tool.environment);
    // Error messages join the normal output, so toolError() finds them in the one log.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool.program, tool.arguments);
    if (!process.waitForStarted())
        return fail(QStringLiteral("%1 is not installed.").arg(what));
    QString log;
    while (!process.waitForFinished(100)) {
        log += QString::fromLocal8Bit(process.readAll());
        if (m_cancel.load()) {
            // Waits for the killed program to be gone, so that it no longer writes into the
            // staging folder while run() removes it.
            process.kill();
            process.waitForFinished();
            return fail(QString());
        }
        // waitForFinished() also gives false for a process that has already ended, not just after
        // its 100 ms; without this check the loop would not stop then.
        if (process.state() == QProcess::NotRunning)
            break;
    }
    log += QString::fromLocal8Bit(process.readAll());
    qCDebug(dvdLog).noquote() << what << tool.arguments << "\n" << log;
    // The exit code means something just after a normal exit, so a crash is tested first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return fail(QStringLiteral("%1 could not make the disc: %2").arg(what, toolError(log)));
    m_progress = to;
    return true;
}

} // namespace nebrisk
