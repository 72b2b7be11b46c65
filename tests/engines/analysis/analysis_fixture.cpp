#include "analysis_fixture.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"

namespace ombrix::test {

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
