#include "analysis_fixture.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QDir>
#include <QHash>

namespace ombrix::test {

QString hlsFolder(const QString& type)
{
    static QHash<QString, QString> made;
    if (made.contains(type))
        return made.value(type);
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
    EXPECT_EQ(runProgram(QStringLiteral("ffmpeg"), args), 0);
    made.insert(type, folder);
    return folder;
}

void AnalysisTest::SetUp()
{
    ASSERT_TRUE(server.start());
    quavix = CreateQuavixHandle();
    ASSERT_NE(quavix, nullptr);
}

void AnalysisTest::TearDown()
{
    if (quavix)
        CloseQuavixHandle(quavix);
}

Found AnalysisTest::analyse(const std::string& address)
{
    tagVideoInfo* info = nullptr;
    Found f;
    f.code = quavix->InternetGetVideoUrl(nullptr, address.c_str(), &info, nullptr);
    EXPECT_NE(info, nullptr) << "every call leaves a result";
    if (!info)
        return f;
    f.kind = info->kind;
    f.failed = info->failed != 0;
    f.size = info->totalSize;
    f.direct = info->directUrl ? info->directUrl : "";
    f.title = info->title ? info->title : "";
    f.extension = info->extension ? info->extension : "";
    for (const tagVideoSegment* s = info->segments; s; s = s->next)
        f.segments.push_back(s->url);
    quavix->FreeVideoInfo(&info);
    EXPECT_EQ(info, nullptr);
    return f;
}

Timeline timeline(const QString& path)
{
    Timeline t;
    t.duration = probeValue(path, QStringLiteral("format"), QStringLiteral("duration")).toDouble();
    QString out;
    runProgram(QStringLiteral("ffprobe"),
               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                QStringLiteral("packet=dts_time"), QStringLiteral("-of"), QStringLiteral("csv=p=0"),
                path},
               &out);
    double previous = -1;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const double dts = line.trimmed().toDouble();
        if (t.videoPackets > 0) {
            t.largestStep = std::max(t.largestStep, dts - previous);
            t.rising = t.rising && dts > previous;
        }
        previous = dts;
        ++t.videoPackets;
    }
    return t;
}

} // namespace ombrix::test
