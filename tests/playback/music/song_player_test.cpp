/*
 * Drives the song panel through its real buttons with short generated tones, and checks the list's
 * wrap-around arithmetic by itself. Songs are built by hand as records, given to the panel by
 * address, and followed through its labels, current song, index and play position. The sound
 * driver is chosen through environment variables, which must be set before a song starts: one test
 * names a driver that does not exist, the other records the sound to a file and measures it.
 */
#include "playback/music/music_info.h"
#include "playback/music/play_list_rules.h"
#include "playback/music/song_player_widget.h"

#include "foundation/widgets/image_button.h"
#include "support/media_fixtures.h"
#include "support/pictures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <sonquell.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace ombrix::test;

// The bit rate and sample rate are written in, not measured from the clip, so the labels have
// known values to show. The duration is in microseconds: 1.0 s becomes 1000000.
QMusicInfo song(const QString& name, double seconds)
{
    QMusicInfo info;
    info.fileName = name;
    info.filePath = generatedClip(
        name, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
               QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds)});
    info.suffix = QFileInfo(name).suffix();
    info.duration = static_cast<int64_t>(seconds * 1000000);
    info.size = QFileInfo(info.filePath).size();
    info.bitRate = 128000;
    info.sampleRate = 48000;
    return info;
}

// The search goes by object name, so renaming a button in the panel makes this return null, and
// the clicks below do not check for that.
QImageButton* child(QWidget* panel, const char* name)
{
    return panel->findChild<QImageButton*>(QLatin1String(name));
}

QString text(QWidget* panel, const char* name)
{
    return panel->findChild<QLabel*>(QLatin1String(name))->text();
}

// Gives the highest absolute 16-bit sample, or -1 for a file that cannot be opened, so that this
// is not taken for silence. An empty file gives 0. Widening to double first keeps the absolute
// value of -32768 in range.
double loudness(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    const auto* s = reinterpret_cast<const int16_t*>(bytes.constData());
    double peak = 0;
    for (qsizetype i = 0; i < bytes.size() / 2; ++i)
        peak = std::max(peak, std::abs(double(s[i])));
    return peak;
}

// Index -1 means that no song of the list is current, and a result of -1 that there is none to
// play. The songs of a list of three are 0 to 2.
TEST(PlayListRules, WrapsBothWays)
{
    EXPECT_EQ(playback::nextSong(-1, 3), 0) << "not in the list: the first";
    EXPECT_EQ(playback::previousSong(-1, 3), 2) << "not in the list: the last";
    EXPECT_EQ(playback::nextSong(2, 3), 0);
    EXPECT_EQ(playback::previousSong(0, 3), 2);
    EXPECT_EQ(playback::nextSong(0, 3), 1);
    EXPECT_EQ(playback::nextSong(0, 0), -1);
    EXPECT_EQ(playback::previousSong(0, 0), -1);
}

TEST(SongPlayer, ShowsTheFactsAndPlaysTheList)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    QMusicInfo first = song(QStringLiteral("first.flac"), 1.0);
    QMusicInfo second = song(QStringLiteral("second.mp3"), 1.0);
    second.coverFile = plainPicture(QStringLiteral("cover.png"), 40, 40, Qt::red);
    QPlaySongWidget* panel = QPlaySongWidget::GetSongPlayer();
    EXPECT_EQ(panel->size(), QSize(518, 334));
    // The song is set before the list on purpose: the panel does not look it up afterwards, so the
    // index stays -1 although the list holds it.
    panel->SetPlayMusicInfo(&first);
    panel->SetPlayMusicList({&first, &second});
    panel->show();
    EXPECT_EQ(panel->currentIndex(), -1) << "the list came after the song";
    EXPECT_EQ(text(panel, "m_musicName"), QStringLiteral("first.flac"));
    EXPECT_EQ(text(panel, "m_musicKind"), QStringLiteral("flac"));
    EXPECT_EQ(text(panel, "m_musicBit"), QStringLiteral("128Kbps"));
    EXPECT_EQ(text(panel, "m_musicRate"), QStringLiteral("48KHZ"));
    EXPECT_EQ(text(panel, "m_musicTime"), QStringLiteral("00:01"));
    ASSERT_TRUE(waitFor([&] { return panel->audioPlayer()->GetPosition() > 200; }));

    // With two songs the index goes from -1 to 0, 1, then around to 0, and Previous takes it back
    // to 1. The songs are compared by address, so a copy would not match.
    QTest::mouseClick(child(panel, "m_btnNextMusic"), Qt::LeftButton);
    EXPECT_EQ(panel->current(), &first) << "from outside the list, Next plays the first";
    QTest::mouseClick(child(panel, "m_btnNextMusic"), Qt::LeftButton);
    EXPECT_EQ(panel->current(), &second);
    EXPECT_EQ(panel->currentIndex(), 1);
    QTest::mouseClick(child(panel, "m_btnNextMusic"), Qt::LeftButton);
    EXPECT_EQ(panel->current(), &first) << "wraps";
    QTest::mouseClick(child(panel, "m_btnPreMusic"), Qt::LeftButton);
    EXPECT_EQ(panel->current(), &second) << "wraps back";

    // Mode normal: the song ends stopped at its start; Play starts it again.
    ASSERT_TRUE(waitFor([&] { return child(panel, "m_btnPlay")->isVisible(); }, 5000));
    EXPECT_EQ(text(panel, "m_labCurTime"), QStringLiteral("00:00"));
    QTest::mouseClick(child(panel, "m_btnPlay"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return panel->audioPlayer()->GetPosition() > 200; }));

    // The three modes in turn; repeat one plays the song again at its end.
    QTest::mouseClick(child(panel, "m_btnCycle"), Qt::LeftButton);
    EXPECT_EQ(panel->mode(), QPlaySongWidget::RepeatOne);
    int seenEnd = 0, last = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            const int p = panel->audioPlayer()->GetPosition();
            // A fall of more than 300 counts as a fresh start; smaller steps back are ignored. The
            // wait also needs a position above 100, which shows that the song is running again and
            // not merely rewound.
            if (p < last - 300)
                ++seenEnd;
            last = p;
            return seenEnd > 0 && p > 100;
        },
        5000));
    EXPECT_TRUE(child(panel, "m_btnStop")->isVisible());
    // Each mode has its own button, and the click must go to the one for the mode in force:
    // m_btnCycle, m_btnCycleOne, then m_btnRandom, which leads back to normal.
    QTest::mouseClick(child(panel, "m_btnCycleOne"), Qt::LeftButton);
    EXPECT_EQ(panel->mode(), QPlaySongWidget::Random);
    QTest::mouseClick(child(panel, "m_btnRandom"), Qt::LeftButton);
    EXPECT_EQ(panel->mode(), QPlaySongWidget::Normal);

    QTest::mouseClick(child(panel, "m_btnClose"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
}

TEST(SongPlayer, MutedStaysSilentForTheNextSongAndLongPathsPlay)
{
    QString folder = scratchFolder();
    // Each name has 120 letters of two bytes in UTF-8, 240 bytes in all, which stays below the
    // usual limit of 255 for one name. Nine levels with their slashes make 1089 characters, beyond
    // the 1024 checked below.
    for (int i = 0; i < 9; ++i) {
        folder += QLatin1Char('/') + QString(120, QChar(0x00e0 + i));
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    QMusicInfo deep = song(QStringLiteral("deep.m4a"), 1.0);
    const QString deepPath = folder + QStringLiteral("/deep.m4a");
    ASSERT_TRUE(QFile::copy(deep.filePath, deepPath));
    deep.filePath = deepPath;
    ASSERT_GT(deepPath.size(), 1024);

    QPlaySongWidget* panel = QPlaySongWidget::GetSongPlayer();
    QMusicInfo tone = song(QStringLiteral("tone.m4a"), 1.0);
    const QString heard = scratchFolder() + QStringLiteral("/heard.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", heard.toLocal8Bit().constData(), 1);
    // Here the list comes before the song, so the tone is found at index 0 and Next goes on to the
    // deep song at 1. From -1, Next would play the tone again.
    panel->SetPlayMusicList({&tone, &deep});
    panel->SetPlayMusicInfo(&tone);
    QTest::mouseClick(child(panel, "m_btnVol"), Qt::LeftButton);
    EXPECT_TRUE(panel->isMuted());
    // The next song begins while the panel shows mute.
    QTest::mouseClick(child(panel, "m_btnNextMusic"), Qt::LeftButton);
    EXPECT_EQ(panel->current(), &deep);
    // This test does not call show(), and isVisible() is false inside a hidden parent.
    // isVisibleTo(panel) asks only about the button's own state within the panel.
    ASSERT_TRUE(waitFor([&] { return child(panel, "m_btnPlay")->isVisibleTo(panel); }, 8000))
        << "the song in the deep folder plays to its end";
    QTest::mouseClick(child(panel, "m_btnClose"), Qt::LeftButton);
    // 96000 bytes are half a second of 48 kHz stereo 16-bit sound. Without this check an empty
    // recording would pass as silence in the next line.
    EXPECT_GT(QFileInfo(heard).size(), 48000 * 4 / 2) << "the device played";
    EXPECT_EQ(loudness(heard), 0) << "nothing sounded while muted";
    EXPECT_TRUE(child(panel, "m_btnMute")->isVisibleTo(panel));
}

} // namespace
