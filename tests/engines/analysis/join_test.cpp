/*
 * Runs the join of quavix on generated clips and HLS segments and measures the file that comes
 * out. A test gathers its inputs in the order they should play, and the fixture's join() writes
 * them to a list file, asks GetFileType for the kind of the first one and hands both to
 * CombineFiles. Successful joins are judged by packet counts, durations and the steps between
 * timestamps, failed ones by what is left on the disk. The list and the ".joining" file lie beside
 * the output, so the tests keep to scratch folders and look there for leftovers.
 */
#include "analysis_fixture.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ombrix::test {
namespace {

// A join list as the download worker writes it: single quotes written as '\''.
QString writeList(const QString& path, const QStringList& files)
{
    // The list goes out of scope on return, which flushes and closes it, so the path handed back
    // already names a complete file when the join opens it.
    QFile list(path);
    EXPECT_TRUE(list.open(QIODevice::WriteOnly));
    // Taken by value because replace() changes the string; the caller's list keeps the real names.
    // A file called it's.mp4 becomes the line file 'it'\''s.mp4': the quote is closed, an escaped
    // one is added and the quoting starts again.
    for (QString f : files) {
        f.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
        list.write(QByteArray("file '") + f.toUtf8() + QByteArray("'\r\n"));
    }
    return path;
}

// A file that can't be opened gives the same empty array as an empty file, so comparisons should
// be made against known, non-empty contents.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lists a rendition's segments in playing order. Sorting by name gives that order because the
// numbers are padded with zeros, as in seg003.ts. A rendition without an init.mp4 simply starts
// with its first segment.
QStringList segmentFiles(const QString& folder)
{
    QStringList files;
    const QStringList names = QDir(folder).entryList(
        {QStringLiteral("*.ts"), QStringLiteral("*.m4s")}, QDir::Files, QDir::Name);
    // The fragments can't be decoded without the codec setup in init.mp4, so it has to lead the
    // list. The name filters above don't match it, which keeps it from being listed twice.
    if (QFileInfo::exists(folder + QStringLiteral("/init.mp4")))
        files << folder + QStringLiteral("/init.mp4");
    for (const QString& n : names)
        files << folder + QLatin1Char('/') + n;
    return files;
}

class JoinTest : public AnalysisTest
{
protected:
    // Returns the code of CombineFiles, where 0 means joined. The list must not be empty, since
    // first() is called on it.
    int join(const QString& output, const QStringList& files)
    {
        // The list is named after the output, for example /x/three.mp4.tmp for /x/three.mp4, so
        // joins to different outputs don't share one.
        const QString list = writeList(output + QStringLiteral(".tmp"), files);
        // The first file alone decides the kind for the whole join. If it is missing, GetFileType
        // answers QUAVIX_FILE_UNKNOWN and CombineFiles is still called, which
        // AFailedJoinLeavesNoOutput makes use of.
        const int kind = quavix->GetFileType(files.first().toUtf8().constData());
        return quavix->CombineFiles(output.toUtf8().constData(), list.toUtf8().constData(), "",
                                    kind);
    }
};

// An fMP4 init file and its fragments share one kind, while a whole MP4 has another, although
// init.mp4 and whole.mp4 end alike. A text and a path with no file behind it both count as
// unknown, so the answer doesn't tell a missing file from an unfamiliar one.
TEST_F(JoinTest, FileTypesAreToldFromTheBytes)
{
    const QString ts = hlsRendition(QStringLiteral("ts"));
    const QString fmp4 = hlsRendition(QStringLiteral("fmp4"));
    const QString text = scratchFolder() + QStringLiteral("/notes.txt");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("just words\n");
    // Closing flushes the text; until then GetFileType could find an empty file.
    f.close();
    const std::vector<std::pair<QString, int>> cases{
        {ts + QStringLiteral("/seg003.ts"), QUAVIX_FILE_TS},
        {fmp4 + QStringLiteral("/init.mp4"), QUAVIX_FILE_FRAGMENT},
        {fmp4 + QStringLiteral("/part003.m4s"), QUAVIX_FILE_FRAGMENT},
        {testClip(QStringLiteral("whole.mp4")), QUAVIX_FILE_MP4},
        {testClip(QStringLiteral("whole.mkv")), QUAVIX_FILE_OTHER},
        {text, QUAVIX_FILE_UNKNOWN},
        {scratchFolder() + QStringLiteral("/absent.ts"), QUAVIX_FILE_UNKNOWN},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(quavix->GetFileType(path.toUtf8().constData()), kind) << path.toStdString();
}

// The source has 25 frames a second for 8 seconds, hence 200 video packets 0.04 s apart. A lost
// frame would leave a step of 0.08 s, over the limit of 0.05, so the limit also watches the seams
// between segments. The last check decodes the whole output with -xerror, which makes ffmpeg exit
// with a failure on an error instead of merely logging it.
TEST_F(JoinTest, HlsSegmentsJoinIntoOneFileWithUnbrokenTimestamps)
{
    for (const QString& type : {QStringLiteral("ts"), QStringLiteral("fmp4")}) {
        // Downloaded segments under names of our own, one with a quote in it.
        const QString folder = scratchFolder() + QStringLiteral("/join-") + type;
        QDir().mkpath(folder);
        QStringList files;
        int n = 0;
        for (const QString& source : segmentFiles(hlsRendition(type))) {
            // The copies end in .mp4 even when they hold TS data, so the kind has to come from the
            // contents. The numbers aren't padded, and sorting by name would put ZQtemp10 before
            // ZQtemp2; the join must therefore follow the order of the list.
            const QString copy = folder + QStringLiteral("/it's ZQtemp%1.mp4").arg(++n);
            QFile::copy(source, copy);
            files << copy;
        }
        // Guards against a rendition that came out nearly empty, with which the join would prove
        // little.
        ASSERT_GT(files.size(), 12);
        const QString output = folder + QStringLiteral("/Our walk.mp4");
        ASSERT_EQ(join(output, files), 0) << type.toStdString();
        EXPECT_EQ(probeValue(output, QStringLiteral("v"), QStringLiteral("codec_name")),
                  QStringLiteral("h264"));
        EXPECT_EQ(probeValue(output, QStringLiteral("a"), QStringLiteral("codec_name")),
                  QStringLiteral("aac"));
        const Timeline t = timeline(output);
        EXPECT_EQ(t.videoPackets, 200) << type.toStdString();
        EXPECT_NEAR(t.duration, 8.0, 0.1) << type.toStdString();
        EXPECT_NEAR(probeValue(output, QStringLiteral("a"), QStringLiteral("duration")).toDouble(),
                    8.0, 0.1);
        EXPECT_TRUE(t.rising);
        EXPECT_LT(t.largestStep, 0.05);
        EXPECT_FALSE(QFileInfo::exists(output + QStringLiteral(".joining")));
        // Every packet decodes.
        EXPECT_EQ(runProgram(QStringLiteral("ffmpeg"),
                             {QStringLiteral("-v"), QStringLiteral("error"),
                              QStringLiteral("-xerror"), QStringLiteral("-i"), output,
                              QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")}),
                  0);
    }
}

TEST_F(JoinTest, ATimestampRestartInsideAStreamIsBridged)
{
    // The first three seconds twice over, as a stream with a discontinuity would bring.
    QStringList files = segmentFiles(hlsRendition(QStringLiteral("ts"))).mid(0, 6);
    // The six segments are joined once on their own to give the yardstick. The expectations below
    // are multiples of this measurement, so they don't depend on where exactly the segments were
    // cut.
    const QString once = scratchFolder() + QStringLiteral("/once.mp4");
    ASSERT_EQ(join(once, files), 0);
    const Timeline first = timeline(once);
    // Twelve entries now, and the seventh is the first segment again, so its timestamps jump back
    // to the start. Unbridged, the jump would show as falling timestamps or as a duration of one
    // pass instead of two.
    files += files;
    const QString twice = scratchFolder() + QStringLiteral("/twice.mp4");
    ASSERT_EQ(join(twice, files), 0);
    const Timeline t = timeline(twice);
    EXPECT_EQ(t.videoPackets, 2 * first.videoPackets);
    EXPECT_NEAR(t.duration, 2 * first.duration, 0.1);
    EXPECT_TRUE(t.rising);
    EXPECT_LT(t.largestStep, 0.05);
    // Sound is measured apart from the picture, because a bridge that shifts the video alone would
    // still pass the checks on the timeline.
    const double sound =
        probeValue(once, QStringLiteral("a"), QStringLiteral("duration")).toDouble();
    EXPECT_NEAR(probeValue(twice, QStringLiteral("a"), QStringLiteral("duration")).toDouble(),
                2 * sound, 0.1);
}

// Three clips of 2 seconds with 50 frames each make 150 packets and 6 seconds. Each clip has its
// own clock, so the later ones must be moved behind their predecessors; the step limit covers the
// two seams as well.
TEST_F(JoinTest, WholeFilesFollowOneAnotherInTime)
{
    const QString a = testClip(QStringLiteral("first.mp4"));
    const QString b = testClip(QStringLiteral("second.mp4"));
    const QString c = testClip(QStringLiteral("third.mp4"));
    const QString output = scratchFolder() + QStringLiteral("/three.mp4");
    ASSERT_EQ(join(output, {a, b, c}), 0);
    const Timeline t = timeline(output);
    EXPECT_EQ(t.videoPackets, 150);
    EXPECT_NEAR(t.duration, 6.0, 0.15);
    EXPECT_TRUE(t.rising);
    EXPECT_LT(t.largestStep, 0.05);
}

TEST_F(JoinTest, AFailedJoinLeavesNoOutput)
{
    const QString a = testClip(QStringLiteral("first.mp4"));
    const QString output = scratchFolder() + QStringLiteral("/broken.mp4");
    // The missing file comes second in one list and first in the other: once a readable clip has
    // gone before it, once there is nothing to start from.
    for (const QStringList& files : {QStringList{a, scratchFolder() + QStringLiteral("/gone.mp4")},
                                     QStringList{scratchFolder() + QStringLiteral("/gone.mp4")}}) {
        EXPECT_NE(join(output, files), 0);
        EXPECT_FALSE(QFileInfo::exists(output));
        EXPECT_FALSE(QFileInfo::exists(output + QStringLiteral(".joining")));
    }
    // Here the list itself is missing, so the join fails before it knows of any input.
    EXPECT_NE(quavix->CombineFiles(output.toUtf8().constData(), "/nonexistent/list.tmp", "", 0), 0);
}

// What a hostile server can hand over as segments: text that a full probe would take
// for a playlist or a concat script, naming the user's own files and other addresses.
TEST_F(JoinTest, SegmentsThatNameOtherFilesOrAddressesJoinNothingOfThem)
{
    const QString folder = scratchFolder() + QStringLiteral("/hostile");
    QDir().mkpath(folder);
    // A phone's clip, its index at the front as a streaming read needs it.
    const QString secret = generatedClip(
        QStringLiteral("private.mp4"),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("testsrc2=size=320x240:rate=25:duration=2"), QStringLiteral("-pix_fmt"),
         QStringLiteral("yuv420p"), QStringLiteral("-movflags"), QStringLiteral("+faststart")});
    const QString secretUrl = QStringLiteral("file://") + secret;
    const QString address = QString::fromStdString(url("/inner.ts"));
    // The address serves a genuine TS segment, so a request for it would be answered with playable
    // media and counted by the server.
    server.putFile("/inner.ts",
                   readAll(segmentFiles(hlsRendition(QStringLiteral("ts"))).first()).toStdString());
    // The file is closed when the lambda returns, so its bytes are on the disk before a join reads
    // them. The returned path goes straight into the table of cases.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\n";
    const QList<QStringList> cases{
        {write(QStringLiteral("local.mp4"), playlist + secretUrl.toUtf8() + "\n#EXT-X-ENDLIST\n")},
        {write(QStringLiteral("plain.mp4"), playlist + secret.toUtf8() + "\n#EXT-X-ENDLIST\n")},
        {write(QStringLiteral("remote.mp4"), playlist + address.toUtf8() + "\n#EXT-X-ENDLIST\n")},
        {write(QStringLiteral("concat.mp4"),
               "ffconcat version 1.0\nfile '" + secret.toUtf8() + "'\n")},
        // A real segment first, so that the join is under way when the playlist comes.
        {testClip(QStringLiteral("first.mp4")), folder + QStringLiteral("/local.mp4")},
    };
    for (const QStringList& files : cases) {
        const QString output = folder + QStringLiteral("/joined.mp4");
        EXPECT_NE(join(output, files), 0) << files.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(QFileInfo::exists(output));
        // Clears the way for the next case: an output left by one that wrongly succeeded would
        // make the next join fail merely because the name is taken.
        QFile::remove(output);
    }
    // Asked once after the loop, so it covers the requests of all five cases together.
    EXPECT_EQ(server.count("GET", "/inner.ts"), 0);
}

// The join's own files beside the output are made anew, never through a link, and the
// output never replaces a file that took its name meanwhile.
TEST_F(JoinTest, AJoinWritesThroughNoLinkAndReplacesNothing)
{
    const QString folder = scratchFolder() + QStringLiteral("/links");
    QDir().mkpath(folder);
    const QString victim = folder + QStringLiteral("/victim.txt");
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("keep me");
    v.close();
    const QStringList files{testClip(QStringLiteral("first.mp4")),
                            testClip(QStringLiteral("second.mp4"))};

    const QString linked = folder + QStringLiteral("/linked.mp4");
    // The link sits exactly where the join would put its working file. Opening that name for
    // writing without a check would empty victim.txt through the link.
    ASSERT_TRUE(QFile::link(victim, linked + QStringLiteral(".joining")));
    EXPECT_EQ(join(linked, files), 0);
    EXPECT_EQ(readAll(victim), QByteArray("keep me"));
    // Two clips of 50 frames: the join went through in spite of the occupied name.
    EXPECT_EQ(timeline(linked).videoPackets, 100);

    const QString taken = folder + QStringLiteral("/taken.mp4");
    // The output name is occupied before the join starts. The join must then report a failure,
    // keep the file's contents and clear away its own working files.
    ASSERT_TRUE(QFile::copy(victim, taken));
    EXPECT_NE(join(taken, files), 0);
    EXPECT_EQ(readAll(taken), QByteArray("keep me"));
    EXPECT_TRUE(QDir(folder)
                    .entryList({QStringLiteral("taken.mp4.joining*")}, QDir::Files | QDir::System)
                    .isEmpty());
}

} // namespace
} // namespace ombrix::test
