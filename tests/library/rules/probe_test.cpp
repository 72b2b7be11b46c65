// What the probes read of real files, and what they make of damaged, empty and
// vanished ones.
#include "library/cover_files.h"
#include "library/media_records.h"
#include "library/music_probe.h"
#include "library/video_probe.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <scratch.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

using namespace ombrix::test;

namespace {

// Writes the bytes to a file in the scratch folder and gives its path; a file of that name is
// overwritten. The file is closed when the function returns, so the caller can read it at once. It
// uses EXPECT because a fatal assertion needs a function that returns nothing.
QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A two-second MP3 with a title, a year, a genre and a red 64 x 48 cover.
QString taggedSong(const QString& name, const QString& year)
{
    // The cover is narrower than the 107 pixels of a tile picture, so the test can tell whether
    // the stored cover file keeps its own size.
    QImage cover(64, 48, QImage::Format_RGB32);
    cover.fill(Qt::red);
    const QString coverPath = scratchFolder() + QStringLiteral("/cover.png");
    cover.save(coverPath);
    // The inputs are a generated tone and the picture, and both are mapped into the output. The
    // "attached_pic" mark makes the picture a cover instead of a video track.
    return generatedClip(name, {QStringLiteral("-f"),
                                QStringLiteral("lavfi"),
                                QStringLiteral("-i"),
                                QStringLiteral("sine=d=2"),
                                QStringLiteral("-i"),
                                coverPath,
                                QStringLiteral("-map"),
                                QStringLiteral("0"),
                                QStringLiteral("-map"),
                                QStringLiteral("1"),
                                QStringLiteral("-c:v"),
                                QStringLiteral("copy"),
                                QStringLiteral("-disposition:v"),
                                QStringLiteral("attached_pic"),
                                QStringLiteral("-id3v2_version"),
                                QStringLiteral("3"),
                                QStringLiteral("-metadata"),
                                QStringLiteral("title=Harbour"),
                                QStringLiteral("-metadata"),
                                QStringLiteral("date=") + year,
                                QStringLiteral("-metadata"),
                                QStringLiteral("genre=Folk")});
}

} // namespace

TEST(VideoProbe, LengthAndAThumbnailAtTheSizeTheTileDraws)
{
    const QString clip = testClip(QStringLiteral("probe.mp4"), 640, 360, 3.0);
    // The same clip is passed twice: the result has one entry for each path, in the order given,
    // and duplicates are not merged.
    const QVector<VideoFacts> facts = probeVideos({clip, clip}, kTilePictureSize);
    ASSERT_EQ(facts.size(), 2);
    // Durations are in microseconds, so 3,000,000 divided by 1e6 is 3.0 seconds. The margin allows
    // for a clip that is slightly off the length asked for.
    EXPECT_NEAR(facts[0].duration / 1e6, 3.0, 0.1);
    EXPECT_EQ(facts[0].lengthText, QStringLiteral("00:03"));
    // At 16:9 a width of 107 gives a height of 60.19, which becomes 60.
    EXPECT_EQ(facts[0].thumbnail.size(), QSize(107, 60));
    // The picture is the clip's, not a blank block.
    const QImage picture = facts[1].thumbnail;
    ASSERT_FALSE(picture.isNull());
    // Two points far apart must differ in colour; a picture filled with one colour would fail.
    EXPECT_NE(picture.pixel(10, 10), picture.pixel(95, 50));
}

TEST(VideoProbe, FilesAsPhonesAndRecordersWriteThemGetAPictureOfTheirShape)
{
    // A portrait phone clip stored on its side, and a Matroska file without an index or
    // a marked key frame.
    const QVector<VideoFacts> facts =
        probeVideos({phoneLikeClip(), unindexedMatroska()}, kTilePictureSize);
    ASSERT_EQ(facts.size(), 2);
    // A portrait shape is bound by its height: 134 x 9 / 16 is 75.4, which becomes 75. A picture
    // left on its side would be wider than it is high.
    EXPECT_EQ(facts[0].thumbnail.size(), QSize(75, 134));
    EXPECT_EQ(facts[1].thumbnail.size(), QSize(107, 60));
    EXPECT_NEAR(facts[1].duration / 1e6, 12.0, 0.1);
    for (const VideoFacts& f : facts) {
        // Reading pixels of a null image is not valid, so the test stops here if a picture is
        // missing.
        ASSERT_FALSE(f.thumbnail.isNull());
        const QImage& p = f.thumbnail;
        // The points are fractions of the size because the two pictures differ in shape: for 75 x
        // 134 they are (9, 16) and (65, 67).
        EXPECT_NE(p.pixel(p.width() / 8, p.height() / 8),
                  p.pixel(p.width() * 7 / 8, p.height() / 2));
    }
    // The phone's picture stands upright, as the clip plays.
    const StillOrientation phone = orientationOf(facts[0].thumbnail, phoneLikeClip(), 0.0);
    // The lower value is the better match. The limit alone would also pass a picture that fits
    // both ways, so the sideways value must be more than three times the upright one.
    EXPECT_LT(phone.upright, 12.0);
    EXPECT_GT(phone.sideways, 3 * phone.upright);
}

TEST(VideoProbe, DamagedEmptyAndVanishedFilesGiveNoPictureAndDoNotStopThePass)
{
    const QString empty = writeFile(QStringLiteral("empty.mp4"), QByteArray());
    const QString junk = writeFile(QStringLiteral("junk.mkv"), QByteArray(50000, 'x'));
    const QString good = testClip(QStringLiteral("between.mp4"));
    // The good clip comes last, so it gets a picture only if the three before it did not end the
    // pass.
    const QVector<VideoFacts> facts =
        probeVideos({empty, junk, QStringLiteral("/no/such/clip.mp4"), good}, kTilePictureSize);
    ASSERT_EQ(facts.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(facts[i].thumbnail.isNull()) << i;
        EXPECT_EQ(facts[i].duration, 0) << i;
    }
    EXPECT_FALSE(facts[3].thumbnail.isNull());

    // A later probe that finds no picture keeps the one the record has.
    QVideoInfo record;
    applyVideoFacts(record, facts[3]);
    // These facts hold no picture, and applying them after the good ones must not wipe the
    // thumbnail already set.
    applyVideoFacts(record, facts[0]);
    EXPECT_FALSE(record.thumbnail.isNull());
}

TEST(VideoProbe, FittingAndLengthTexts)
{
    EXPECT_EQ(fittedSize(1920, 1080, 16, 9, kTilePictureSize), QSize(107, 60));
    // The 16:9 shape passed in decides, not the stored pixels: 720 x 480 by itself would give 107
    // x 71.
    EXPECT_EQ(fittedSize(720, 480, 16, 9, kTilePictureSize), QSize(107, 60));
    // The same 16:9 is passed with a frame that is higher than wide, and the result still stands
    // upright.
    EXPECT_EQ(fittedSize(1080, 1920, 16, 9, kTilePictureSize), QSize(75, 134));
    // Sizes of zero give an empty size and must not lead to a division by zero.
    EXPECT_TRUE(fittedSize(0, 0, 0, 0, kTilePictureSize).isEmpty());
    EXPECT_EQ(lengthTextOf(3600000000LL), QStringLiteral("01:00:00"));
    // One microsecond short of an hour is 3599 whole seconds: the text cuts off fractions and does
    // not round. The hours field appears once a full hour is reached.
    EXPECT_EQ(lengthTextOf(3599999999LL), QStringLiteral("59:59"));
    EXPECT_EQ(lengthTextOf(0), QStringLiteral("00:00"));
}

TEST(MusicProbe, TagsRatesAndACoverOfItsOwnInThePrivateFolder)
{
    const QString song = taggedSong(QStringLiteral("tagged.mp3"), QStringLiteral("2009"));
    const QString folder = coverFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(QFileInfo(QFileInfo(folder).path()).fileName(), QStringLiteral("localImage"));
    // Masks out the group and other bits of the parent folder: nobody but the owner may list or
    // enter it, which also closes the cover folders inside.
    EXPECT_EQ(QFileInfo(QFileInfo(folder).path()).permissions() &
                  (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther | QFile::ExeGroup),
              0);

    MusicRecord first = makeMusicRecord(QFileInfo(song));
    MusicRecord second = makeMusicRecord(QFileInfo(song));
    // Both entries name one song, so the two records have to end up sharing a single cover file.
    const QVector<MusicFacts> facts = probeMusicFiles({{song}, {song}}, folder, true);
    applyMusicFacts(*first, facts[0]);
    applyMusicFacts(*second, facts[1]);

    EXPECT_EQ(first->tagText1, QStringLiteral("Harbour"));
    EXPECT_EQ(first->tagText5, QStringLiteral("Folk"));
    EXPECT_EQ(first->tagNumber4, 2009);
    EXPECT_GT(first->sampleRate, 0);
    EXPECT_GT(first->bitRate, 0);
    EXPECT_EQ(first->lengthText, QStringLiteral("00:02"));
    ASSERT_FALSE(first->cover.isNull());
    EXPECT_LE(first->cover.width(), 107);
    // The picture in the record is held to the tile's width, while the file on disk keeps the
    // cover's own 64 x 48.
    EXPECT_EQ(QImage(first->coverFile).size(), QSize(64, 48));
    EXPECT_EQ(QFileInfo(first->coverFile).path(), folder);
    // One picture is one file, whichever records carry it, and a probe again keeps it.
    EXPECT_EQ(first->coverFile, second->coverFile);
    const QVector<MusicFacts> again = probeMusicFiles({{song}}, folder, true);
    // The record already holds this very file. Applying it again must not count as a second hold,
    // or the file would outlive both records.
    applyMusicFacts(*first, again[0]);
    EXPECT_EQ(again[0].coverFile, second->coverFile);

    // The file goes with the last record that holds it.
    const QString file = first->coverFile;
    first.reset();
    EXPECT_TRUE(QFileInfo::exists(file));
    // The facts read earlier still name the file at this point, yet it goes: only records keep a
    // cover alive, not probe results.
    second.reset();
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(MusicProbe, CoversOfAKilledRunGoAtTheNextSweepAndThoseOfARunningOneStay)
{
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString picturePath = scratchFolder() + QStringLiteral("/killed cover.png");
    ASSERT_TRUE(picture.save(picturePath));
    // This run's own covers, and a folder in the same place that no run noted.
    const QString ours = holdCoverFile(coverFolder(), QByteArray("this run's cover"));
    // This cover is held through the whole test, so the sweeps run while the current process has
    // one in use.
    ASSERT_FALSE(ours.isEmpty());
    const QString unnoted = QFileInfo(coverFolder()).path() + QStringLiteral("/run-unnoted");
    ASSERT_TRUE(QDir().mkpath(unnoted));
    {
        // The inner block closes the file, so its content is on disk before a sweep runs.
        QFile file(unnoted + QStringLiteral("/cover-1"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not the sweep's");
    }

    QProcess holder;
    // The holder has to be a process of its own: only then can it be killed without running any of
    // its clean-up.
    holder.start(QStringLiteral(OMBRIX_COVER_HOLDER), {picturePath});
    // The holder prints the path of its cover. Waiting for that line makes sure the cover exists
    // before the first sweep.
    ASSERT_TRUE(holder.waitForReadyRead(30000)) << holder.readAllStandardError().toStdString();
    // The path arrives as bytes in the file system's encoding with a line end, so it is trimmed
    // and decoded as a file name.
    const QString cover = QFile::decodeName(holder.readLine().trimmed());
    ASSERT_TRUE(QFileInfo(cover).isFile()) << cover.toStdString();
    EXPECT_NE(QFileInfo(cover).path(), coverFolder());
    // While its run lives, another run's sweep leaves it.
    scratch::sweep();
    EXPECT_TRUE(QFileInfo(cover).isFile());
    holder.kill();
    // kill() does not wait for the end of the process. The sweep must come after it, or the run
    // could still count as alive.
    holder.waitForFinished();

    // Leftovers of other runs may be swept in the same call, so the number is only checked to be
    // at least 1.
    EXPECT_GE(scratch::sweep(), 1);
    EXPECT_FALSE(QFileInfo::exists(cover));
    // The killed run's folder goes together with its cover.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(cover).path()));
    EXPECT_TRUE(QFileInfo(ours).isFile());
    EXPECT_TRUE(QFileInfo(unnoted + QStringLiteral("/cover-1")).isFile());
    // Gives up the hold taken at the start of the test.
    releaseCoverFile(ours);
}

TEST(MusicProbe, UnreadableTagsPassTheFileOverAndPlainFilesHaveNoCover)
{
    const QString gone = QStringLiteral("/no/such/song.mp3");
    const QString junk = writeFile(QStringLiteral("junk.mp3"), QByteArray(4000, 'j'));
    const QString plain = testClip(QStringLiteral("plain.m4a"));
    // The last argument makes readable tags a condition: a file without them is marked as not
    // read.
    const QVector<MusicFacts> strict =
        probeMusicFiles({{gone}, {plain}, {junk}}, coverFolder(), true);
    EXPECT_FALSE(strict[0].read);
    QMusicInfo record;
    record.lengthText = QStringLiteral("kept");
    // Facts marked as not read must leave the record as it was, so the text set by hand survives.
    applyMusicFacts(record, strict[0]);
    EXPECT_EQ(record.lengthText, QStringLiteral("kept"));
    // A file with no cover still counts as read; it just leaves the picture and the file name
    // empty.
    EXPECT_TRUE(strict[1].read);
    EXPECT_TRUE(strict[1].cover.isNull());
    EXPECT_TRUE(strict[1].coverFile.isEmpty());
    EXPECT_TRUE(strict[2].cover.isNull());

    // The computer view reads the facts whatever the tag reader says.
    const QVector<MusicFacts> lenient = probeMusicFiles({{gone}}, coverFolder(), false);
    // The same missing path counts as read when tags are not required, with a length of 0.
    EXPECT_TRUE(lenient[0].read);
    EXPECT_EQ(lenient[0].duration, 0);

    // A text that is no number gives 0, the same as a real zero, and a minus sign is kept.
    EXPECT_EQ(tagNumber(QStringLiteral("2009")), 2009);
    EXPECT_EQ(tagNumber(QStringLiteral("two thousand")), 0);
    EXPECT_EQ(tagNumber(QStringLiteral("-5")), -5);
}

TEST(MusicProbe, PathsLongerThanAnyFixedBufferWork)
{
    QString folder = scratchFolder();
    // Each round adds 50 characters, slash included. Six rounds and "/long.mp3" make 309 before
    // the scratch folder is counted, while each single name stays short enough for the file
    // system.
    for (int i = 0; i < 6; ++i)
        folder += QStringLiteral("/a-rather-long-folder-name-to-pass-the-old-limit-%1").arg(i);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString song = folder + QStringLiteral("/long.mp3");
    ASSERT_GT(song.size(), 300);
    // The song is made under a short path and then copied, so the long path is a test of the probe
    // and not of the tool that makes the clip.
    ASSERT_TRUE(QFile::copy(taggedSong(QStringLiteral("short.mp3"), QStringLiteral("1999")), song));
    const QVector<MusicFacts> facts = probeMusicFiles({{song}}, coverFolder(), true);
    EXPECT_TRUE(facts[0].read);
    // The number is optional. The fallback of 0 turns a missing year into a failed comparison
    // instead of a read of an empty value.
    EXPECT_EQ(facts[0].tagNumber4.value_or(0), 1999);
}
