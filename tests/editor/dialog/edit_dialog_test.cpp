/*
 * Drives the video edit dialog the way a user would, on generated clips, and checks the records it
 * gives back, the pictures it draws and the player's clock. The helpers make clips and a subtitle
 * file, send clicks, keys and drags, and compare grabbed pictures; the tests combine them. A
 * typical test silences audio, opens the dialog on a clip, loads settings records, makes edits and
 * reads the records back. Decoding and drawing happen in their own time, so results are polled
 * with waitFor, and a baseline picture has to be grabbed before the edit it is compared with.
 * Player times are in microseconds, trim and crop values are fractions of the whole, and the trim
 * slider runs to 100.
 */
#include "editor/box_drag.h"
#include "editor/crop_operate_dlg.h"
#include "editor/subtitle_operate_dlg.h"
#include "editor/trim_operate_dlg.h"
#include "editor/trim_slider.h"
#include "editor/video_edit_dlg.h"
#include "editor/video_image_window.h"
#include "editor/watermark_operate_dlg.h"

#include "playback/surface/video_show_widget.h"

#include "foundation/desktop/interface_fonts.h"
#include "foundation/widgets/image_button.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <strovex.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using namespace ombrix::test;

// Two audio tracks (English, German, and one without a language) and a French
// subtitle track.
QString tracksClip()
{
    // The file is written once and reused by later calls. Its one cue ends at 2.5 s, inside the 3
    // s clip.
    const QString srt = QDir(scratchFolder()).filePath(QStringLiteral("fr.srt"));
    QFile f(srt);
    if (!f.exists() && f.open(QIODevice::WriteOnly))
        f.write("1\n00:00:00,000 --> 00:00:02,500\nBonjour\n");
    // Closing flushes the text to disk before the clip generator reads it. When the file already
    // existed it was never opened, and the close does nothing.
    f.close();
    // Without the explicit -map options ffmpeg would keep only one audio stream. Inputs 0 to 4 are
    // the picture, the three tones and the subtitle file, in that order, so s:a:0 is the 440 Hz
    // tone and s:a:1 the 660 Hz one; the 880 Hz tone gets no language tag.
    return generatedClip(QStringLiteral("tracks.mkv"),
                         {QStringLiteral("-f"),
                          QStringLiteral("lavfi"),
                          QStringLiteral("-i"),
                          QStringLiteral("testsrc=size=320x240:rate=25:duration=3"),
                          QStringLiteral("-f"),
                          QStringLiteral("lavfi"),
                          QStringLiteral("-i"),
                          QStringLiteral("sine=f=440:duration=3"),
                          QStringLiteral("-f"),
                          QStringLiteral("lavfi"),
                          QStringLiteral("-i"),
                          QStringLiteral("sine=f=660:duration=3"),
                          QStringLiteral("-f"),
                          QStringLiteral("lavfi"),
                          QStringLiteral("-i"),
                          QStringLiteral("sine=f=880:duration=3"),
                          QStringLiteral("-i"),
                          srt,
                          QStringLiteral("-map"),
                          QStringLiteral("0"),
                          QStringLiteral("-map"),
                          QStringLiteral("1"),
                          QStringLiteral("-map"),
                          QStringLiteral("2"),
                          QStringLiteral("-map"),
                          QStringLiteral("3"),
                          QStringLiteral("-map"),
                          QStringLiteral("4"),
                          QStringLiteral("-metadata:s:a:0"),
                          QStringLiteral("language=eng"),
                          QStringLiteral("-metadata:s:a:1"),
                          QStringLiteral("language=ger"),
                          QStringLiteral("-metadata:s:s:0"),
                          QStringLiteral("language=fre"),
                          QStringLiteral("-c:v"),
                          QStringLiteral("mpeg4"),
                          QStringLiteral("-c:a"),
                          QStringLiteral("aac"),
                          QStringLiteral("-c:s"),
                          QStringLiteral("srt")});
}

QString subtitleFile()
{
    // The quotes, percent sign, spaces and braces in the name are deliberate test input: the path
    // has to survive whatever quoting it passes through on its way to the subtitle renderer.
    const QString path = QDir(scratchFolder()).filePath(QStringLiteral("extra \"100%\" {x}.srt"));
    QFile f(path);
    // Each call rewrites the same content. The cue lasts 30 s, longer than the clips it is loaded
    // on, so the line is on screen wherever the clip is paused.
    if (f.open(QIODevice::WriteOnly))
        f.write("1\n00:00:00,000 --> 00:00:30,000\nWIDE WHITE SUBTITLE LINE\n");
    return path;
}

void quiet()
{
    // SDL picks its audio driver from this variable, and a name that it does not know makes audio
    // setup fail, so no sound device is opened. It has to be set before SDL starts its audio,
    // hence the call at the start of each test; the 1 replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
}

void click(QWidget* w)
{
    // The events are delivered directly, so the button's handlers have run by the time this
    // returns. A handler that opens a modal dialog therefore blocks here until that dialog closes.
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Types `text` key by key, letters beyond Latin-1 included.
void type(QWidget* w, const QString& text)
{
    // The character travels in the event's text with key code 0, because QTest's own key functions
    // take Latin-1 characters. The event goes straight to `w`. The loop walks UTF-16 units, so a
    // character outside the basic plane would arrive as two halves.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// A move to `to` with the left button held, which QTest::mouseMove cannot send.
void dragTo(QWidget* w, const QPoint& to)
{
    // `to` is in the widget's own coordinates. The caller sends the press before the first move
    // and the release, if it wants one, afterwards.
    QMouseEvent move(QEvent::MouseMove, to, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &move);
}

// Whether the output window shows an upright picture.
bool upright(QVideoEditDlg& dlg)
{
    // A square or still empty size counts as not upright. A 320 x 240 clip turned once becomes 240
    // x 320 and gives true.
    const QSize s = dlg.ui.m_videoPreviewWidget->surface()->pictureSize();
    return s.height() > s.width();
}

QImage outputPicture(QVideoEditDlg& dlg)
{
    // The grab can be null while nothing has been drawn, so tests wait for a picture before they
    // take a baseline from here.
    return dlg.ui.m_videoPreviewWidget->surface()->grabFramebuffer();
}

// Shows the dialog on a clip and waits for its first output frame.
void openShown(QVideoEditDlg& dlg, const QString& clip)
{
    // A failed ASSERT leaves only this helper, not the test that called it; the macro also
    // requires the helper to return void. The file is set before the dialog is shown, and the
    // player opens only after both.
    ASSERT_TRUE(dlg.SetVideoFile(clip, 0, 0));
    dlg.show();
    ASSERT_TRUE(waitFor([&] { return dlg.playerOpen(); }));
}

void pauseAt(QVideoEditDlg& dlg, double fraction)
{
    // `fraction` is a share of the play time. With 0.25 of a 4 s clip the target is 1,000,000
    // microseconds, and the wait ends once the clock is between 800,000 and 1,200,000. The clock
    // can arrive before the frame is drawn, so a caller that compares pictures has to wait
    // further.
    dlg.OnBtnPause();
    dlg.PlayProValueChange(fraction);
    ASSERT_TRUE(waitFor([&] {
        return std::abs(double(Player_GetPlayTime(dlg.player())) -
                        fraction * double(dlg.getPlayTime())) < 200000;
    }));
}

int differingPixels(const QImage& a, const QImage& b)
{
    // Pixels of pictures with different sizes cannot be paired, so the whole area of `a` counts as
    // changed. A null `a` has no area and gives 0, so the baseline has to be a real picture.
    if (a.size() != b.size())
        return a.width() * a.height();
    // Every second pixel of every second row is looked at, a quarter of them all: 19,200 points
    // for 320 x 240. The limits in the tests, such as more than 50, count these points.
    int n = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

// With EDITOR_SHOTS set to a folder, the dialog is saved there as a picture.
void shot(QWidget& dlg, const char* name)
{
    // Does nothing when the variable is unset or empty. The folder has to exist already, as saving
    // a picture does not create it.
    const QString folder = qEnvironmentVariable("EDITOR_SHOTS");
    if (!folder.isEmpty())
        dlg.grab().save(QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".png")));
}

TEST(EditDialogProbe, ReadsTheFactsSilentlyWithoutPlaying)
{
    // The dialog is never shown in this test: SetVideoFile alone has to supply the duration and
    // the track lists.
    quiet();
    QVideoEditDlg dlg;
    ASSERT_TRUE(dlg.SetVideoFile(tracksClip(), 0, 0));
    EXPECT_FALSE(dlg.playerOpen()) << "an unshown probe opens no player";
    EXPECT_EQ(dlg.player(), nullptr);
    // Three seconds in microseconds, give or take a tenth of a second for the container's
    // rounding.
    EXPECT_NEAR(double(dlg.getPlayTime()), 3e6, 1e5);
    // The track without a language tag still gets an entry, so list positions keep matching the
    // clip's audio tracks.
    EXPECT_EQ(dlg.GetAudioList(), (QStringList{QStringLiteral("English"), QStringLiteral("German"),
                                               QStringLiteral("Unknown")}));
    EXPECT_EQ(dlg.GetSubtitleList(),
              (QStringList{QStringLiteral("None"), QStringLiteral("French")}));
    SubtitleValueInfo info;
    dlg.GetSubtitleInfo(info);
    EXPECT_EQ(info.program_index, 0);
    EXPECT_EQ(info.audio_index, 0);
    // The list starts with "None" at 0, so 1 is the French track, the clip's only own subtitle.
    EXPECT_EQ(info.subtitle_index, 1);
    EXPECT_EQ(info.subtitle_count, 1);
    CropSettings crop;
    // A value other than the default is put in first. If GetEditSettings left the record alone,
    // the comparison below would fail instead of passing by chance.
    crop.rotate = 90;
    dlg.GetEditSettings(crop);
    EXPECT_EQ(crop, CropSettings()) << "a new item's records are the defaults";
    // After an open the Trim panel is current.
    EXPECT_EQ(dlg.editType(), EditType_Trim);
    // The current tab's button is the disabled one; the others stay enabled to switch away.
    EXPECT_FALSE(dlg.ui.m_btnTrim->isEnabled());
    EXPECT_TRUE(dlg.ui.m_btnWatermark->isEnabled());

    // A path that cannot be opened is reported through the return value.
    QVideoEditDlg missing;
    EXPECT_FALSE(missing.SetVideoFile(QStringLiteral("/no/such/file.mp4"), 0, 0));
}

TEST(EditDialogProbe, AnAudioFileHidesThePictureTabs)
{
    quiet();
    const QString clip = generatedClip(
        QStringLiteral("tone.m4a"),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("sine=f=440:duration=2"), QStringLiteral("-c:a"), QStringLiteral("aac")});
    QVideoEditDlg dlg;
    ASSERT_TRUE(dlg.SetVideoFile(clip, 0, 0));
    // isHidden tells whether a widget was hidden explicitly. isVisible would be false for every
    // button here, the Trim button included, because the dialog itself is not shown.
    EXPECT_TRUE(dlg.ui.m_btnCrop->isHidden());
    EXPECT_TRUE(dlg.ui.m_btnWatermark->isHidden());
    EXPECT_TRUE(dlg.ui.m_btnSubtitle->isHidden());
    EXPECT_FALSE(dlg.ui.m_btnTrim->isHidden());
}

TEST(EditDialog, ThePreviewKeepsThePictureShape)
{
    quiet();
    QVideoEditDlg dlg;
    openShown(dlg, testClip(QStringLiteral("wide.mp4"), 640, 360, 8.0));
    ASSERT_TRUE(
        waitFor([&] { return !dlg.ui.m_videoOrignalWidget->surface()->pictureSize().isEmpty(); }));
    // 640 x 360 scaled to 550 wide is 309.4 high, so 309, and it sits 10 pixels down with a bar
    // above it.
    EXPECT_EQ(dlg.ui.m_videoOrignalWidget->getVideoRect(), QRect(0, 10, 550, 309));
    // The output picture is looked at on the Watermark tab, since the Trim tab shows the source
    // instead.
    click(dlg.ui.m_btnWatermark);
    ASSERT_TRUE(waitFor([&] { return !outputPicture(dlg).isNull(); }));
    // The wait above ends at the first grab that is not null; the pause gives the surface time to
    // settle on the output frame.
    QTest::qWait(200);
    click(dlg.ui.m_btnCrop);
    EXPECT_FALSE(upright(dlg));
    click(dlg.cropPanel()->m_btnRightRotate);
    // The output turns upright inside the frame, between bars, and is fitted whole.
    click(dlg.ui.m_btnWatermark);
    ASSERT_TRUE(waitFor([&] { return upright(dlg); }));
    const QSize picture = dlg.ui.m_videoPreviewWidget->surface()->pictureSize();
    const QRect shown = dlg.ui.m_videoPreviewWidget->getVideoRect();
    // Rounding the width to a whole pixel at a height of 330 shifts the ratio by at most 1/330,
    // about 0.003, which is inside the tolerance of 0.01.
    EXPECT_NEAR(double(shown.width()) / shown.height(), double(picture.width()) / picture.height(),
                0.01);
    EXPECT_EQ(shown.height(), 330);
}

TEST(EditDialog, EditsChangeThePreviewSurviveOkAndReopen)
{
    quiet();
    // The records are declared outside the block below so that they outlive the first dialog and
    // are all that the second one has to go by.
    const QString clip = testClip(QStringLiteral("edit.mp4"), 320, 240, 4.0);
    TrimSettings trim;
    CropSettings crop;
    WatermarkTextSettings text;
    WatermarkImageSettings image;
    SubtitleValueInfo streams;
    SubtitleSettings style;
    {
        QVideoEditDlg dlg;
        openShown(dlg, clip);
        dlg.InitTrimSetDlg(trim);
        dlg.IninEditSettingDlg(crop);
        dlg.IninTextSettingsDlg(text);
        dlg.IninImageSettingDlg(image);
        dlg.SetSubtitleInfo(streams);
        dlg.IninSubtlSettingDlg(style);
        // A quarter of the 4 s clip: the play head stands at 1 s, where the section is about to be
        // set.
        pauseAt(dlg, 0.25);

        // Trim: a marker pair at the play position, widened by typing its end time.
        dlg.ui.m_TrimSlider->setValue(25);
        click(dlg.trimPanel()->m_btnTrim);
        ASSERT_EQ(dlg.ui.m_TrimSlider->markers().size(), 1);
        QTimeEdit* end = dlg.trimPanel()->m_teEndTime;
        ASSERT_TRUE(end->isEnabled());
        end->setFocus();
        end->setCurrentSection(QDateTimeEdit::SecondSection);
        // The new section's end reads 1 s, the play position. Each Up key adds one to the seconds
        // section, which was made current above, so two presses give 3.
        QTest::keyClick(end, Qt::Key_Up);
        QTest::keyClick(end, Qt::Key_Up);
        EXPECT_EQ(end->time().second(), 3);
        // The play head follows the typed end; the Trim preview shows the frame there.
        EXPECT_TRUE(waitFor([&] { return Player_GetPlayTime(dlg.player()) == 3000000; }));
        QVideoShowWidget* source = dlg.ui.m_videoOrignalWidget->surface();
        // A cleared surface grabs as plain black, so a counted frame alone is not enough: the
        // centre pixel also has to differ from black.
        EXPECT_TRUE(waitFor([&] {
            const QImage shown = source->grabFramebuffer();
            return source->framesShown() > 0 && !shown.isNull() &&
                   shown.pixel(shown.width() / 2, shown.height() / 2) != qRgb(0, 0, 0);
        }));
        shot(dlg, "trim");

        // Watermark: typed text shows on the output picture.
        click(dlg.ui.m_btnWatermark);
        ASSERT_TRUE(waitFor([&] { return !outputPicture(dlg).isNull(); }));
        QTest::qWait(200);
        // Taken after the output has settled and before any typing, so the text is what makes the
        // difference.
        const QImage before = outputPicture(dlg);
        QLineEdit* words = dlg.watermarkPanel()->m_editText;
        words->setFocus();
        type(words, QStringLiteral("Ünïcode \"50%\" \\ {x}"));
        EXPECT_TRUE(waitFor([&] { return differingPixels(before, outputPicture(dlg)) > 50; }));
        shot(dlg, "watermark");

        // Crop: a left turn.
        click(dlg.ui.m_btnCrop);
        click(dlg.cropPanel()->m_btnLeftRotate);
        shot(dlg, "crop");
        click(dlg.ui.m_btnSubtitle);
        // The turn has to be on screen before the next baseline is grabbed. Otherwise the change
        // from 320 x 240 to 240 x 320 alone would count as a full difference and hide a missing
        // subtitle.
        ASSERT_TRUE(waitFor([&] { return upright(dlg); }));
        QTest::qWait(200);

        // Subtitle: the first external file shows.
        const QImage plain = outputPicture(dlg);
        dlg.subtitlePanel()->setSubtitlePath(subtitleFile());
        EXPECT_TRUE(waitFor([&] { return differingPixels(plain, outputPicture(dlg)) > 50; }));
        shot(dlg, "subtitle");

        // OK closes the dialog but writes nothing into the records by itself; the getters below
        // fetch the edits from the closed dialog.
        click(dlg.ui.m_btnOk);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        dlg.getTrimSetting(trim);
        dlg.GetEditSettings(crop);
        dlg.GetWatermarkTextSettings(text);
        dlg.GetWatermarkImageSettings(image);
        dlg.GetSubtitleInfo(streams);
        dlg.GetSubtitleSettings(style);
    }
    ASSERT_EQ(trim.sections.size(), 1u);
    // Sections are stored as fractions of the duration: 1 s of 4 s is 0.25, and 3 s of 4 s is
    // 0.75.
    EXPECT_NEAR(trim.sections[0].start, 0.25, 0.01);
    EXPECT_NEAR(trim.sections[0].end, 0.75, 0.01);
    // Turns are stored clockwise, so one turn to the left from 0 is 270.
    EXPECT_EQ(crop.rotate, 270);
    EXPECT_EQ(text.text, QStringLiteral("Ünïcode \"50%\" \\ {x}"));
    EXPECT_EQ(streams.subtitle_path, subtitleFile());
    // Index 0 means no subtitle and 1 to subtitle_count are the clip's own tracks, so an external
    // file is told apart by an index beyond them.
    EXPECT_GT(streams.subtitle_index, streams.subtitle_count + 1) << "an external file's choice";

    // Reopened with the records, the dialog shows them again.
    QVideoEditDlg again;
    openShown(again, clip);
    again.InitTrimSetDlg(trim);
    again.IninEditSettingDlg(crop);
    again.IninTextSettingsDlg(text);
    again.IninImageSettingDlg(image);
    again.SetSubtitleInfo(streams);
    again.IninSubtlSettingDlg(style);
    EXPECT_EQ(again.ui.m_TrimSlider->markers().size(), 1);
    EXPECT_EQ(again.watermarkPanel()->m_editText->text(), text.text);
    EXPECT_EQ(again.subtitlePanel()->getSubtlPath(), subtitleFile());
    // A fresh record, so the index compared below has to come from the reopened dialog and not
    // from `streams`.
    SubtitleValueInfo back;
    again.GetSubtitleInfo(back);
    EXPECT_EQ(back.subtitle_index, streams.subtitle_index);
    // Switches from the Trim tab to one that shows the output picture, where the restored turn can
    // be seen.
    again.OnWatermarkBtn();
    EXPECT_TRUE(waitFor([&] { return upright(again); })) << "the turn comes back on the preview";
}

// Presses OK on the font dialog that a T button is about to open, changing nothing.
void acceptFontDialogAsItComes()
{
    // This has to be called before the click on the button. The click blocks in the font dialog's
    // own event loop, and only the answer prepared here can close it.
    answerNextModal([] {
        auto* fonts = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(fonts, nullptr) << "the T button opens the font dialog";
        // The standard button box exists only in Qt's own font dialog; pressing its OK leaves the
        // current font selected as it came.
        auto* buttons = fonts->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        buttons->button(QDialogButtonBox::Ok)->click();
    });
}

// Types a text watermark and loads a subtitle file in records whose face is `family`,
// then presses OK on each T button's font dialog without changing anything: the sizes
// stay and the preview draws both texts as before.
void checkFontDialogsKeepTheText(const QString& family)
{
    // As in the application: every widget's font, the font dialog's too, is sized in
    // pixels.
    const QFont appFont = QApplication::font();
    // The application font and the event filter act on the whole process, not just on this dialog,
    // so both are set before the dialog is built and undone at the end.
    QApplication::setFont(desktop::interfaceFont());
    desktop::PixelFontPolicy policy;
    qApp->installEventFilter(&policy);

    const QString clip = testClip(QStringLiteral("fonts.mp4"), 320, 240, 4.0);
    QVideoEditDlg dlg;
    openShown(dlg, clip);
    WatermarkTextSettings text;
    // An empty `family` leaves the record without a named face.
    text.font = family;
    dlg.IninTextSettingsDlg(text);
    SubtitleSettings style;
    style.font = family;
    dlg.IninSubtlSettingDlg(style);
    pauseAt(dlg, 0.25);

    click(dlg.ui.m_btnWatermark);
    QLineEdit* words = dlg.watermarkPanel()->m_editText;
    words->setFocus();
    type(words, QStringLiteral("AUDIT MARK"));
    // The player reports a height above zero once it has measured the text, so this also makes
    // sure that `height` below is a usable reference.
    ASSERT_TRUE(waitFor([&] { return Player_GetWatermarkTextHeight(dlg.player()) > 0.0001; }));
    // Measured does not yet mean drawn: the pause lets the text reach the picture before it is
    // grabbed as the baseline.
    QTest::qWait(300);
    const QImage marked = outputPicture(dlg);
    const double height = Player_GetWatermarkTextHeight(dlg.player());
    // Prepared before the click below, which does not return until the font dialog is closed.
    acceptFontDialogAsItComes();
    click(dlg.watermarkPanel()->m_btnFont);
    dlg.GetWatermarkTextSettings(text);
    // The record was loaded with its default size, so the same number has to come back after the
    // trip through a dialog whose fonts are sized in pixels.
    EXPECT_EQ(text.font_size, 36);
    // With no face named, the returned name is not checked; the picture and the text height show
    // whether the look stayed.
    if (!family.isEmpty()) {
        EXPECT_EQ(text.font, family);
    }
    QTest::qWait(300);
    // Under 20 sampled points counts as unchanged, against more than 50 for a visible edit, so
    // small rendering differences do not fail the test.
    EXPECT_LT(differingPixels(marked, outputPicture(dlg)), 20)
        << "the preview draws the text as it did before the dialog";
    EXPECT_NEAR(Player_GetWatermarkTextHeight(dlg.player()), height, height * 0.05);

    click(dlg.ui.m_btnSubtitle);
    // The watermark is already in this picture, so the difference below comes from the subtitle
    // line.
    const QImage plain = outputPicture(dlg);
    dlg.subtitlePanel()->setSubtitlePath(subtitleFile());
    ASSERT_TRUE(waitFor([&] { return differingPixels(plain, outputPicture(dlg)) > 50; }));
    QTest::qWait(300);
    const QImage styled = outputPicture(dlg);
    acceptFontDialogAsItComes();
    click(dlg.subtitlePanel()->m_btnFont);
    dlg.GetSubtitleSettings(style);
    EXPECT_EQ(style.font_size, 18);
    QTest::qWait(300);
    EXPECT_LT(differingPixels(styled, outputPicture(dlg)), 20)
        << "the subtitle line looks as it did before the dialog";

    // Without this the tests that run later in the same process would keep the font and the filter
    // set above.
    qApp->removeEventFilter(&policy);
    QApplication::setFont(appFont);
}

TEST(EditDialog, TheFontDialogsOkKeepsTheWatermarkAndSubtitleText)
{
    quiet();
    // A face that the user chose, and the records' own default: no face named, which
    // the engine draws in the system's sans-serif face.
    checkFontDialogsKeepTheText(QStringLiteral("Roboto"));
    checkFontDialogsKeepTheText(QString());
}

TEST(EditDialog, SectionPlayInKeepModeStopsAfterTheLastSectionAndShowsTheEnd)
{
    quiet();
    // As a camera writes it: x264 at its default preset, a key frame every 10 s.
    const QString clip =
        generatedClip(QStringLiteral("camera.mp4"),
                      {"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=6", "-f",
                       "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=6", "-c:v",
                       "libx264", "-g", "250", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
    QVideoEditDlg dlg;
    openShown(dlg, clip);
    TrimSettings trim;
    // In the 6 s clip this is 1.8 s to 3.0 s. The start lies 45 frames after the key frame at the
    // beginning, so reaching it takes decoding from there.
    trim.sections.push_back({0.3, 0.5});
    dlg.InitTrimSetDlg(trim);
    QTrimOperatedlgDlg* panel = dlg.trimPanel();
    ASSERT_TRUE(panel->m_btnPlaySection->isEnabled());
    click(panel->m_btnPlaySection);
    // The visible button tells the state throughout this test: Pause while playing, Play once
    // stopped.
    EXPECT_TRUE(dlg.ui.m_btnPause->isVisible());

    ASSERT_TRUE(waitFor([&] { return dlg.ui.m_btnPlay->isVisible(); }, 10000))
        << "section play ends after the last section";
    // Kept to check two things: that the section ran to within 0.1 s of its end at 3.0 s, and that
    // the clock stays put afterwards.
    const int64_t stoppedAt = Player_GetPlayTime(dlg.player());
    EXPECT_GE(stoppedAt, 2900000) << "the section played to its end";
    // If play had gone on, the clock would move by about 800,000 in this time, far over the
    // 100,000 allowed below.
    QTest::qWait(800);
    EXPECT_TRUE(dlg.ui.m_btnPlay->isVisible()) << "and stays ended";
    EXPECT_LT(std::abs(Player_GetPlayTime(dlg.player()) - stoppedAt), 100000);
    EXPECT_TRUE(panel->m_btnPlaySection->isVisible());
    EXPECT_FALSE(panel->m_btnPauseSection->isVisible());
    // The label and the slider go to the end of the whole clip at 6 s, not to the end of the
    // section at 3 s.
    EXPECT_EQ(dlg.ui.m_labPlayTime->text(), QStringLiteral("00:00:06 / 00:00:06"));
    EXPECT_DOUBLE_EQ(dlg.ui.m_TrimSlider->value(), 100.0) << "the play head stands at the end";

    // Played again, it starts from the section's beginning.
    click(panel->m_btnPlaySection);
    // The lower limit, the section's start at 1.8 s, rules out play from the clip's beginning. The
    // upper limit rules out the old stopping place, which was at least 2.9 s.
    ASSERT_TRUE(waitFor([&] {
        const int64_t t = Player_GetPlayTime(dlg.player());
        return t > 1800000 && t < 2600000;
    }));
}

TEST(EditDialog, CancelDropsTheEdits)
{
    quiet();
    QVideoEditDlg dlg;
    openShown(dlg, testClip(QStringLiteral("cancel.mp4"), 320, 240, 2.0));
    CropSettings crop;
    // Nothing calls GetEditSettings after the cancel, so a changed `crop` could only come from the
    // dialog writing to the object handed over here.
    dlg.IninEditSettingDlg(crop);
    click(dlg.ui.m_btnCrop);
    click(dlg.cropPanel()->m_btnFlipH);
    click(dlg.ui.m_btnCancel);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(crop.mirror, 0) << "the row's record is untouched until it reads back after OK";
}

TEST(EditDialog, DraggingTheCropBoxFollowsThePointer)
{
    quiet();
    QVideoEditDlg dlg;
    openShown(dlg, testClip(QStringLiteral("hd.mp4"), 1920, 1080, 2.0));
    dlg.OnBtnPause();
    click(dlg.ui.m_btnCrop);
    ASSERT_TRUE(dlg.cropBorder());
    VideoImageWindow* source = dlg.ui.m_videoOrignalWidget;
    // The picture's rectangle depends on its size, so getVideoRect is read only once the size is
    // known.
    ASSERT_TRUE(waitFor([&] { return !source->surface()->pictureSize().isEmpty(); }));
    const QRect video = source->getVideoRect();
    // One pixel inside the left border and halfway down, so that the press takes hold of the left
    // edge and not of a corner.
    const QPoint leftEdge(video.left() + 1, video.center().y());
    QTest::mousePress(source, Qt::LeftButton, {}, leftEdge);
    // The drag is split into 22 moves of 5 pixels. An error made at each move would add up and
    // show in the final position.
    for (int dx = 5; dx <= 110; dx += 5)
        dragTo(source, leftEdge + QPoint(dx, 0));
    QTest::mouseRelease(source, Qt::LeftButton, {}, leftEdge + QPoint(110, 0));
    CropSettings crop;
    dlg.GetEditSettings(crop);
    // For a picture 550 pixels wide, 110 / 550 gives 0.2, and the tolerance of 0.01 is 5.5 pixels.
    EXPECT_NEAR(crop.crop_x, 110.0 / (video.width()), 0.01) << "the edge is where the pointer is";
    // Only the left edge moves: what crop_x gains crop_w loses, so the right edge stays at 1.
    EXPECT_NEAR(crop.crop_x + crop.crop_w, 1.0, 0.001);
    EXPECT_EQ(source->cursor().shape(), Qt::SizeHorCursor);
}

TEST(EditDialog, DraggingTheTextWatermarkMovesAndScalesIt)
{
    quiet();
    QVideoEditDlg dlg;
    openShown(dlg, testClip(QStringLiteral("mark.mp4"), 640, 360, 2.0));
    dlg.OnBtnPause();
    click(dlg.ui.m_btnWatermark);
    type(dlg.watermarkPanel()->m_editText, QStringLiteral("Mark"));
    VideoImageWindow* out = dlg.ui.m_videoPreviewWidget;
    // The text's box cannot be aimed at until the player has measured it; before that its width is
    // not above zero.
    ASSERT_TRUE(waitFor([&] { return Player_GetWatermarkTextWidth(dlg.player()) > 0.0001; }));
    const QRect video = out->getVideoRect();
    // Width and height come as fractions of the picture, so they are multiplied by the shown size
    // to get screen pixels.
    const double w = Player_GetWatermarkTextWidth(dlg.player());
    const double h = Player_GetWatermarkTextHeight(dlg.player());
    // Grabbed inside and moved by a quarter of the picture each way.
    const QPoint inside(video.left() + int(w * video.width() / 2),
                        video.top() + int(h * video.height() / 2));
    QTest::mousePress(out, Qt::LeftButton, {}, inside);
    const QPoint by(video.width() / 4, video.height() / 4);
    dragTo(out, inside + by);
    QTest::mouseRelease(out, Qt::LeftButton, {}, inside + by);
    WatermarkTextSettings text;
    dlg.GetWatermarkTextSettings(text);
    // Positions are in thousandths of the picture, so a quarter is 250. The drag is a whole number
    // of pixels: 550 / 4 is cut to 137, which is 249 thousandths, hence the tolerance of 5.
    EXPECT_NEAR(text.pos_x, 250, 5);
    EXPECT_NEAR(text.pos_y, 250, 5);
    EXPECT_EQ(text.scale_x, 100);
    // Its right edge pulled out by its own width doubles it.
    const int right = video.left() + text.pos_x * video.width() / 1000 + int(w * video.width());
    // Halfway down the box, clear of its corners, so the press takes the right edge and changes
    // the width alone. The top is pos_y thousandths of the shown height, plus half the text's own
    // height.
    const int middle =
        video.top() + text.pos_y * video.height() / 1000 + int(h * video.height() / 2);
    QTest::mousePress(out, Qt::LeftButton, {}, QPoint(right, middle));
    // The button is still held when the settings are read below, so the scale has to follow the
    // drag as it happens and not only at the release.
    dragTo(out, QPoint(right + int(w * video.width()), middle));
    dlg.GetWatermarkTextSettings(text);
    // Scales are in percent: a box pulled out by its own width goes from 100 to 200, while the
    // height keeps its 100.
    EXPECT_NEAR(text.scale_x, 200, 3);
    EXPECT_EQ(text.scale_y, 100);
    EXPECT_EQ(out->cursor().shape(), Qt::SizeHorCursor);
}

// A dark clip of `width` x `height` as stored, with a phone's rotation tag when
// `rotation` is not 0.
QString darkClip(int width, int height, int rotation)
{
    // The name carries the size, so clips of different sizes do not share a file; the turned copy
    // gets its own suffix below.
    const QString name = QStringLiteral("dark-%1x%2").arg(width).arg(height);
    // The flat dark colour is far below the limit that outlinedOnScreen sets for white, so the
    // picture itself cannot pass for an outline.
    const QString stored =
        generatedClip(name + QStringLiteral(".mp4"),
                      {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                       QStringLiteral("color=c=0x203040:s=%1x%2:r=30:d=4").arg(width).arg(height),
                       QStringLiteral("-c:v"), QStringLiteral("libx264"),
                       QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")});
    if (rotation == 0)
        return stored;
    // The streams are copied, so the stored pixels stay on their side and only the tag asks for
    // the turn.
    return generatedClip(name + QStringLiteral("-turned.mp4"),
                         {QStringLiteral("-i"), stored, QStringLiteral("-c"),
                          QStringLiteral("copy"), QStringLiteral("-metadata:s:v:0"),
                          QStringLiteral("rotate=%1").arg(rotation)});
}

// Whether `shown` (a grab of a surface) has a white line along the left and the top
// edge of `edges`, in the surface's pixels: a row or column counts when a pixel within
// one of the edge is white.
bool outlinedOnScreen(const QImage& shown, const editor::PixelEdges& edges)
{
    const auto white = [&](int x, int y) {
        // Points outside the grab count as not white. This lets the search below step one pixel
        // over the border without reading out of range.
        if (x < 0 || y < 0 || x >= shown.width() || y >= shown.height())
            return false;
        const QRgb p = shown.pixel(x, y);
        return qRed(p) > 180 && qGreen(p) > 180 && qBlue(p) > 180;
    };
    // Searches at right angles to the line: `across` varies x for the vertical left edge, and
    // otherwise y changes for the horizontal top edge.
    const auto near = [&](int x, int y, bool across) {
        for (int d = -1; d <= 1; ++d)
            if (white(across ? x + d : x, across ? y : y + d))
                return true;
        return false;
    };
    // A box that runs out of the picture is outlined where the picture ends.
    const int bottom = std::min(edges.bottom, shown.height() - 1);
    // Clipped to the last column so that the part of a box outside the picture does not count as
    // missing outline.
    const int right = std::min(edges.right, shown.width() - 1);
    int rows = 0, rowsLit = 0, columns = 0, columnsLit = 0;
    // Three pixels are left out at each end, because near a corner the other line would light up
    // points that belong to this one.
    for (int y = edges.top + 3; y < bottom - 3; ++y, ++rows)
        rowsLit += near(edges.left, y, true) ? 1 : 0;
    for (int x = edges.left + 3; x < right - 3; ++x, ++columns)
        columnsLit += near(x, edges.top, false) ? 1 : 0;
    // At least nine tenths of each line have to be lit: of 100 rows, 90 pass and 89 fail, as 890
    // is less than 900. The minimum of 4 rows and columns stops an empty box from passing with 0
    // of 0.
    return rows > 3 && columns > 3 && rowsLit * 10 >= rows * 9 && columnsLit * 10 >= columns * 9;
}

TEST(EditDialog, TheOutlinesOfWhatCanBeGrabbedShowAtEverySourceSize)
{
    quiet();
    const QString mark = QDir(scratchFolder()).filePath(QStringLiteral("red-mark.png"));
    QImage red(240, 135, QImage::Format_ARGB32);
    // Red, because green and blue at 30 stay below the white limit of 180: only the outline around
    // the mark can count as lit.
    red.fill(qRgb(200, 30, 30));
    ASSERT_TRUE(red.save(mark));
    struct Case
    {
        int width, height, rotation;
    };
    // A phone's portrait HD, stored on its side; landscape HD; a picture smaller than
    // the window.
    for (const Case& c : {Case{1920, 1080, 90}, Case{1920, 1080, 0}, Case{320, 240, 0}}) {
        // Adds the size and turn to failure messages, which would otherwise look the same for each
        // pass of the loop.
        SCOPED_TRACE(QStringLiteral("%1x%2 turned %3")
                         .arg(c.width)
                         .arg(c.height)
                         .arg(c.rotation)
                         .toStdString());
        QVideoEditDlg dlg;
        openShown(dlg, darkClip(c.width, c.height, c.rotation));
        dlg.OnBtnPause();

        // A crop of 101 x 177 source pixels of the upright picture.
        click(dlg.ui.m_btnCrop);
        VideoImageWindow* source = dlg.ui.m_videoOrignalWidget;
        ASSERT_TRUE(waitFor([&] { return !source->surface()->pictureSize().isEmpty(); }));
        // For the phone clip this is the size after the turn, so the fractions below are taken
        // from the picture as shown and not as stored.
        const QSize upright = source->surface()->pictureSize();
        CropSettings crop;
        dlg.GetEditSettings(crop);
        crop.crop_x = 0.3;
        crop.crop_y = 0.3;
        crop.crop_w = 101.0 / upright.width();
        // On the 320 x 240 clip this is 177 / 240 = 0.7375, and with crop_y at 0.3 the box would
        // reach 1.0375, past the bottom of the picture. That is the case for which
        // outlinedOnScreen cuts the box off.
        crop.crop_h = 177.0 / upright.height();
        dlg.IninEditSettingDlg(crop);
        ASSERT_TRUE(dlg.cropBorder());
        // Computed anew at each poll, because the surface may still change size. The area starts
        // at 0, 0, as the grab has the surface's own coordinates.
        const auto cropped = [&] {
            const QRect area(QPoint(0, 0), source->surface()->size());
            return editor::cropEdges({crop.crop_x, crop.crop_y, crop.crop_w, crop.crop_h}, area);
        };
        EXPECT_TRUE(waitFor([&] {
            return outlinedOnScreen(source->surface()->grabFramebuffer(), cropped());
        })) << "crop outline";

        // Both watermark boxes on the output picture.
        click(dlg.ui.m_btnWatermark);
        WatermarkTextSettings text;
        dlg.GetWatermarkTextSettings(text);
        text.text = QStringLiteral("MARK");
        // C8, 1E and 1E are 200, 30 and 30, the same red as the mark, so the letters cannot be
        // taken for the white outline either.
        text.color = 0xFFC81E1E;
        text.pos_x = 100;
        text.pos_y = 100;
        text.font_size = 40;
        dlg.IninTextSettingsDlg(text);
        WatermarkImageSettings image;
        dlg.GetWatermarkImageSettings(image);
        image.image_path = mark;
        image.pos_x = 500;
        image.pos_y = 600;
        dlg.IninImageSettingDlg(image);
        // The expected boxes are built from these sizes. Until both are known a box would have no
        // extent and could not pass the check.
        ASSERT_TRUE(waitFor([&] {
            return Player_GetWatermarkTextWidth(dlg.player()) > 0.0001 &&
                   Player_GetWatermarkImageWidth(dlg.player()) > 0.0001;
        }));
        QVideoShowWidget* out = dlg.ui.m_videoPreviewWidget->surface();
        // The output's shape follows the crop once its frame is there: the area is
        // taken at each look.
        const auto edgesOf = [&](bool isText) {
            const QRect outArea(QPoint(0, 0), out->size());
            return isText ? editor::watermarkEdges(
                                text.pos_x, text.pos_y, Player_GetWatermarkTextWidth(dlg.player()),
                                Player_GetWatermarkTextHeight(dlg.player()), outArea)
                          : editor::watermarkEdges(image.pos_x, image.pos_y,
                                                   Player_GetWatermarkImageWidth(dlg.player()),
                                                   Player_GetWatermarkImageHeight(dlg.player()),
                                                   outArea);
        };
        EXPECT_TRUE(waitFor([&] {
            return outlinedOnScreen(out->grabFramebuffer(), edgesOf(true));
        })) << "text outline";
        EXPECT_TRUE(waitFor([&] {
            return outlinedOnScreen(out->grabFramebuffer(), edgesOf(false));
        })) << "picture outline";
        // Playing, the outlines stay.
        dlg.OnBtnPlay();
        // Lets play get under way, so the outline is looked for on frames of a running picture;
        // the 4 s clip does not end meanwhile.
        QTest::qWait(150);
        EXPECT_TRUE(waitFor([&] {
            return outlinedOnScreen(out->grabFramebuffer(), edgesOf(true));
        })) << "text, playing";
        dlg.OnBtnPause();
    }
}

TEST(EditDialog, APausedEditorDecodesNothingAndStepsFromThePicture)
{
    quiet();
    QVideoEditDlg dlg;
    openShown(dlg, testClip(QStringLiteral("steps.mp4"), 320, 240, 4.0));
    pauseAt(dlg, 0.5);
    // After an open the Trim panel shows the source picture.
    QVideoShowWidget* out = dlg.ui.m_videoOrignalWidget->surface();
    ASSERT_TRUE(dlg.ui.m_videoOrignalWidget->isVisible());
    // The frame of the seek lands first.
    int shown = -1;
    // The picture counts as settled when no frame arrives during 400 ms and at least one has been
    // shown. `shown` keeps that count as the reference for the checks below.
    ASSERT_TRUE(waitFor([&] {
        const int before = out->framesShown();
        QTest::qWait(400);
        shown = out->framesShown();
        return shown == before && shown > 0;
    }));
    QTest::qWait(1000);
    EXPECT_EQ(out->framesShown(), shown) << "nothing is delivered while nothing changes";

    const int64_t before = Player_GetPlayTime(dlg.player());
    QTest::keyClick(&dlg, Qt::Key_Right);
    ASSERT_TRUE(waitFor([&] { return Player_GetPlayTime(dlg.player()) > before; }));
    // At 25 frames a second one frame lasts 40,000 microseconds, so 100,000 leaves room for a
    // single step but not for a jump.
    EXPECT_LT(Player_GetPlayTime(dlg.player()) - before, 100000)
        << "one frame on from the paused picture";
    EXPECT_TRUE(waitFor([&] { return out->framesShown() > shown; }));
    QTest::qWait(150);
    // The pause was at half of 4 s, so one frame further still reads as second 2.
    EXPECT_TRUE(dlg.ui.m_labPlayTime->text().startsWith(QStringLiteral("00:00:02")));
}

TEST(EditDialog, TypedTimesAlwaysTakeEffect)
{
    quiet();
    QVideoEditDlg dlg;
    openShown(dlg, testClip(QStringLiteral("times.mp4"), 320, 240, 4.0));
    dlg.OnBtnPause();
    TrimSettings trim;
    // The section runs from 0 s to 2 s of the 4 s clip.
    trim.sections.push_back({0.0, 0.5});
    dlg.InitTrimSetDlg(trim);
    dlg.ui.m_TrimSlider->setValue(10);
    // The slider value 10 lies inside the section from 0 to 50. Making that marker current is what
    // enables the time fields checked below.
    dlg.ui.m_TrimSlider->setCurrMarker();
    QTimeEdit* start = dlg.trimPanel()->m_teStartTime;
    ASSERT_TRUE(start->isEnabled());
    // The panel writes the same time again; the next typed time still counts.
    dlg.TrimTimeChange();
    start->setTime(QTime(0, 0, 1));
    TrimSettings back;
    dlg.getTrimSetting(back);
    ASSERT_EQ(back.sections.size(), 1u);
    // 1 s of 4 s.
    EXPECT_NEAR(back.sections[0].start, 0.25, 0.01);
    // Beyond the end it is held at the end.
    start->setTime(QTime(0, 0, 3));
    // The limit is the section's own end at 2 s, not the clip's at 4 s. The start may meet the
    // end, so both then stand at 0.5.
    EXPECT_EQ(start->time(), QTime(0, 0, 2));
    dlg.getTrimSetting(back);
    EXPECT_NEAR(back.sections[0].start, 0.5, 0.01);
}

TEST(EditDialog, ATypedOrSteppedTrimStartShowsItsOwnFrameAndSecond)
{
    // x264 as phones leave it, key frames 10 s apart, 30 frames a second: the frame at
    // 5 s is the 150th, at 12 s the 360th. A typed time places the marker between two
    // pixels of the bar; the preview goes to the time itself, as the output starts there.
    quiet();
    RealLikeClip clip;
    clip.seconds = 14;
    clip.keyEvery = 10;
    QVideoEditDlg dlg;
    openShown(dlg, realLikeClip(QStringLiteral("trim-start-typed"), clip));
    dlg.OnBtnPause();
    TrimSettings trim;
    // In the 14 s clip this is 0.7 s to 13.3 s, so the times typed below all fall inside the
    // section and none is held back at a limit.
    trim.sections.push_back({0.05, 0.95});
    dlg.InitTrimSetDlg(trim);
    dlg.ui.m_TrimSlider->setValue(50);
    dlg.ui.m_TrimSlider->setCurrMarker();
    QTimeEdit* start = dlg.trimPanel()->m_teStartTime;
    ASSERT_TRUE(start->isEnabled());
    // The clock has to match the second exactly, with no tolerance: a value rounded to a pixel of
    // the bar would miss it. The label is waited for separately, as it may be updated later than
    // the clock.
    auto showsSecond = [&](int second, const char* how) {
        SCOPED_TRACE(how);
        EXPECT_TRUE(waitFor([&] { return Player_GetPlayTime(dlg.player()) == second * 1000000; }))
            << Player_GetPlayTime(dlg.player());
        EXPECT_TRUE(waitFor([&] {
            return dlg.ui.m_labPlayTime->text().startsWith(
                QStringLiteral("00:00:%1").arg(second, 2, 10, QLatin1Char('0')));
        })) << dlg.ui.m_labPlayTime->text().toStdString();
    };
    start->setTime(QTime(0, 0, 5));
    showsSecond(5, "typed 5 s");
    start->setTime(QTime(0, 0, 12));
    showsSecond(12, "typed 12 s");
    // The clock stood at 12 s, so arriving at exactly 5 s below shows that the key step caused a
    // new seek.
    start->setTime(QTime(0, 0, 4));
    start->setFocus();
    start->setCurrentSection(QDateTimeEdit::SecondSection);
    QTest::keyClick(start, Qt::Key_Up);
    showsSecond(5, "stepped from 4 s to 5 s");
}

TEST(EditDialog, AnEditAfterPlayReachedTheEndShowsInTheNextFrame)
{
    quiet();
    QVideoEditDlg dlg;
    openShown(dlg, testClip(QStringLiteral("short.mp4"), 320, 240, 1.0));
    click(dlg.ui.m_btnWatermark);
    // The end of play returns to stopped, with both sliders at the start.
    ASSERT_TRUE(waitFor([&] { return dlg.ui.m_btnPlay->isVisible(); }, 10000));
    ASSERT_TRUE(waitFor([&] { return !outputPicture(dlg).isNull(); }));
    QTest::qWait(200);
    // Grabbed while stopped, so nothing but the typed text can change the picture afterwards.
    const QImage before = outputPicture(dlg);
    QLineEdit* words = dlg.watermarkPanel()->m_editText;
    words->setFocus();
    type(words, QStringLiteral("AFTER THE END"));
    EXPECT_TRUE(waitFor([&] { return differingPixels(before, outputPicture(dlg)) > 50; }))
        << "the edit shows without pressing Play";
    click(dlg.ui.m_btnPlay);
    // Play starts from the beginning again, so the clock passing 0.2 s shows that it is really
    // running.
    EXPECT_TRUE(waitFor([&] { return Player_GetPlayTime(dlg.player()) > 200000; }))
        << "and Play plays again from the start";
}

// The number of the source frame on screen (luma 16 + n in full-range grey), -1 for none.
int sourceFrame(QVideoEditDlg& dlg)
{
    const QImage shown = dlg.ui.m_videoOrignalWidget->surface()->grabFramebuffer();
    if (shown.isNull())
        return -1;
    // Video luma 16 to 235 is spread over grey 0 to 255, so multiplying by 219 / 255 undoes it.
    // Frame 50 shows as grey 58, and 58 * 219 / 255 = 49.8 rounds to 50. The white of title 1
    // reads as 219.
    return int(
        std::lround(qGreen(shown.pixel(shown.width() / 2, shown.height() / 2)) * 219.0 / 255.0));
}

TEST(EditDialog, ADvdTitleOpensWithItsOwnTracksAndSectionPlayPlaysItsSection)
{
    quiet();
    // Title 1: two seconds of white with one sound track. Title 2: four seconds whose
    // frame n has luma 16 + n, with two sound tracks.
    const QString first = generatedClip(
        QStringLiteral("white.mpg"),
        {"-f", "lavfi", "-i", "color=white:s=352x288:r=25:d=2", "-f", "lavfi", "-i",
         "sine=frequency=440:sample_rate=48000:d=2", "-target", "pal-dvd", "-s", "352x288"});
    // Four seconds at 25 frames a second give frames 0 to 99 with luma 16 to 115, so none is
    // clipped at white. The -map options keep both sound tracks.
    const QString second = generatedClip(
        QStringLiteral("numbered.mpg"),
        {"-f",   "lavfi",  "-i",      "color=black:s=352x288:r=25:d=4,geq=lum='16+N':cb=128:cr=128",
         "-f",   "lavfi",  "-i",      "sine=frequency=440:sample_rate=48000:d=4",
         "-f",   "lavfi",  "-i",      "sine=frequency=880:sample_rate=48000:d=4",
         "-map", "0",      "-map",    "1",
         "-map", "2",      "-target", "pal-dvd",
         "-s",   "352x288"});
    const AuthoredDvd disc = authoredDvd(QStringLiteral("editor_disc"), {{first}, {second}});

    QVideoEditDlg dlg;
    // The title index counts from 0, so 1 selects the second title of the disc.
    ASSERT_TRUE(dlg.SetDVDFile(disc.image, 1, 0, QStringLiteral("Title 2"), 0, 0));
    EXPECT_EQ(dlg.GetAudioList().size(), 2) << "the second title's own tracks";
    EXPECT_NEAR(double(dlg.getPlayTime()), 4e6, 1e5);
    dlg.show();
    ASSERT_TRUE(waitFor([&] { return dlg.playerOpen(); }));
    // Title 1 is white and would read as 219, so a number below 60 can only come from the early
    // part of title 2.
    ASSERT_TRUE(waitFor([&] { return sourceFrame(dlg) >= 0 && sourceFrame(dlg) < 60; }))
        << "the second title plays, not the first";

    // Keep 2 s to 3 s; section play starts at the item's start and goes straight there.
    TrimSettings trim;
    // At 25 frames a second 2 s is frame 50 and 3 s is frame 75.
    trim.sections.push_back({0.5, 0.75});
    dlg.InitTrimSetDlg(trim);
    dlg.OnBtnPause();
    // The paused picture stays on the screen until the seek's first frame is drawn,
    // while the play time already stands at the section: that picture is not judged.
    QTest::qWait(300);
    const int paused = sourceFrame(dlg);
    dlg.PlaySection();
    // If no frame is sampled, `highest` stays at -1 and the check for at least 65 fails, so an
    // empty run cannot pass.
    int lowest = 1000, highest = -1;
    ASSERT_TRUE(waitFor(
        [&] {
            // Each poll samples the picture on screen as a side effect, and the wait itself ends
            // when the Play button returns.
            const int n = sourceFrame(dlg);
            // A sample counts only once the clock is near the section. Numbers up to 12 are
            // dropped, as a black or missing picture reads 0 or -1, and so is anything within 1 of
            // the paused frame, which may still be on the screen.
            if (Player_GetPlayTime(dlg.player()) > 1900000 && n > 12 && std::abs(n - paused) > 1) {
                lowest = std::min(lowest, n);
                highest = std::max(highest, n);
            }
            return dlg.ui.m_btnPlay->isVisible();
        },
        10000))
        << "section play ends after its section";
    // The bounds leave room around frames 50 to 75: 4 below for inexact grey values, 10 above for
    // a late stop, and 65 as the number to reach because polling can miss the last frames.
    EXPECT_GE(lowest, 46) << "nothing before the section";
    EXPECT_GE(highest, 65) << "the section plays";
    EXPECT_LE(highest, 85) << "nothing after it";
}

} // namespace
