#include "support/media_fixtures.h"

#include "support/test_environment.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

#include <gtest/gtest.h>

namespace ombrix::test {

int runProgram(const QString& program, const QStringList& arguments, QString* output, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return -1;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString generatedClip(const QString& name, const QStringList& arguments)
{
    static QHash<QString, QString> made;
    const auto found = made.constFind(name);
    if (found != made.constEnd())
        return *found;
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QStringList args{QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                     QStringLiteral("-y")};
    args << arguments << path;
    const int code = runProgram(QStringLiteral("ffmpeg"), args);
    EXPECT_EQ(code, 0) << "ffmpeg could not make " << name.toStdString();
    EXPECT_TRUE(QFileInfo(path).size() > 0);
    made.insert(name, path);
    return path;
}

QString hlsRendition(const QString& type)
{
    static QHash<QString, QString> made;
    const auto found = made.constFind(type);
    if (found != made.constEnd())
        return *found;
    const QString folder = scratchFolder() + QStringLiteral("/hls-") + type;
    QDir().mkpath(folder);
    QStringList args{QStringLiteral("-nostdin"),
                     QStringLiteral("-v"),
                     QStringLiteral("error"),
                     QStringLiteral("-y"),
                     QStringLiteral("-f"),
                     QStringLiteral("lavfi"),
                     QStringLiteral("-i"),
                     QStringLiteral("testsrc2=size=160x120:rate=25:duration=8"),
                     QStringLiteral("-f"),
                     QStringLiteral("lavfi"),
                     QStringLiteral("-i"),
                     QStringLiteral("sine=frequency=440:sample_rate=48000:duration=8"),
                     QStringLiteral("-c:v"),
                     QStringLiteral("libx264"),
                     QStringLiteral("-g"),
                     QStringLiteral("12"),
                     QStringLiteral("-pix_fmt"),
                     QStringLiteral("yuv420p"),
                     QStringLiteral("-c:a"),
                     QStringLiteral("aac"),
                     QStringLiteral("-f"),
                     QStringLiteral("hls"),
                     QStringLiteral("-hls_time"),
                     QStringLiteral("0.5"),
                     QStringLiteral("-hls_playlist_type"),
                     QStringLiteral("vod")};
    if (type == QLatin1String("fmp4")) {
        args << QStringLiteral("-hls_segment_type") << QStringLiteral("fmp4")
             << QStringLiteral("-hls_fmp4_init_filename") << QStringLiteral("init.mp4")
             << QStringLiteral("-hls_segment_filename") << folder + QStringLiteral("/part%03d.m4s");
    } else {
        args << QStringLiteral("-hls_segment_filename") << folder + QStringLiteral("/seg%03d.ts");
    }
    args << folder + QStringLiteral("/index.m3u8");
    EXPECT_EQ(runProgram(QStringLiteral("ffmpeg"), args), 0) << "ffmpeg could not make HLS";
    made.insert(type, folder);
    return folder;
}

QString palDvdClip(const QString& name, const QString& picture, int seconds, int toneHz)
{
    return generatedClip(
        name, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), picture,
               QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
               QStringLiteral("sine=frequency=%1:sample_rate=48000:d=%2").arg(toneHz).arg(seconds),
               QStringLiteral("-target"), QStringLiteral("pal-dvd"), QStringLiteral("-aspect"),
               QStringLiteral("16:9")});
}

AuthoredDvd authoredDvd(const QString& name, const QList<QStringList>& titles)
{
    const QString folder = scratchFolder() + QLatin1Char('/') + name;
    QStringList author{QStringLiteral("-o"), folder};
    for (const QStringList& cells : titles)
        author << QStringLiteral("-t") << cells;
    QProcessEnvironment pal = QProcessEnvironment::systemEnvironment();
    pal.insert(QStringLiteral("VIDEO_FORMAT"), QStringLiteral("PAL"));
    auto dvdauthor = [&](const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(pal);
        process.start(QStringLiteral("dvdauthor"), arguments);
        return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    };
    EXPECT_TRUE(dvdauthor(author)) << "dvdauthor could not make " << name.toStdString();
    EXPECT_TRUE(dvdauthor({QStringLiteral("-o"), folder, QStringLiteral("-T")}));
    const QString image = folder + QStringLiteral(".iso");
    EXPECT_EQ(runProgram(QStringLiteral("genisoimage"),
                         {QStringLiteral("-quiet"), QStringLiteral("-dvd-video"),
                          QStringLiteral("-o"), image, folder}),
              0);
    return {folder, image};
}

QString testClip(const QString& name, int width, int height, double seconds, const QString& fps)
{
    const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
    const QString length = QString::number(seconds);
    return generatedClip(
        name, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
               QStringLiteral("testsrc2=size=%1:rate=%2:duration=%3").arg(size, fps, length),
               QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
               QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(length),
               QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-shortest")});
}

QString probeJson(const QString& path)
{
    QString out;
    const int code =
        runProgram(QStringLiteral("ffprobe"),
                   {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
                    QStringLiteral("json"), QStringLiteral("-show_format"),
                    QStringLiteral("-show_streams"), path},
                   &out);
    return code == 0 ? out : QString();
}

QString probeValue(const QString& path, const QString& type, const QString& field)
{
    QStringList args{QStringLiteral("-v"), QStringLiteral("error")};
    if (type == QLatin1String("format")) {
        args << QStringLiteral("-show_entries") << QStringLiteral("format=") + field;
    } else {
        args << QStringLiteral("-select_streams") << type + QStringLiteral(":0")
             << QStringLiteral("-show_entries") << QStringLiteral("stream=") + field;
    }
    args << QStringLiteral("-of") << QStringLiteral("default=noprint_wrappers=1:nokey=1") << path;
    QString out;
    if (runProgram(QStringLiteral("ffprobe"), args, &out) != 0)
        return {};
    return out.trimmed();
}

} // namespace ombrix::test
