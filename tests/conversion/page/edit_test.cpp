// A row edited in the editor: kept section, crop, text watermark and an external
// subtitle file all reach the converted file.

#include "conversion/conversion_row.h"
#include "editor/crop_operate_dlg.h"
#include "editor/trim_operate_dlg.h"
#include "editor/trim_slider.h"
#include "editor/video_edit_dlg.h"
#include "editor/watermark_operate_dlg.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/slider_ctrl_btn.h"
#include "page_fixture.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimeEdit>

#include <strovex.h>

using namespace ombrix::test;

namespace {

// Pixels of `image` inside `area` that are nearly white.
int whitePixels(const QImage& image, const QRect& area)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=. A height of 10
    // from y = 0 covers rows 0 to 9. The area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // All three channels must be high, so that plain red or blue, with one high channel,
            // does not count as lettering.
            if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200)
                ++count;
        }
    }
    return count;
}

int redPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The bounds are loose because encoding shifts colours a little; pure red seldom comes
            // back as exactly 255, 0, 0.
            if (qRed(p) > 150 && qGreen(p) < 80 && qBlue(p) < 80)
                ++count;
        }
    }
    return count;
}

// Opens `row` in the editor, gives it a trim that keeps `sections`, and accepts.
void keepInEditor(VideoConvertBar* row, const std::vector<TrimValue>& sections)
{
    // The answer is set up before the click, because the click opens a modal dialog and does not
    // return until that closes. Captures by reference are therefore still alive when the answer
    // runs.
    answerNextModal([&] {
        auto* editor = qobject_cast<QVideoEditDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        TrimSettings trim;
        // The sections are the parts to keep. Their bounds are fractions of the clip's length,
        // from 0 to 1.
        trim.keep = true;
        trim.sections = sections;
        editor->InitTrimSetDlg(trim);
        editor->accept();
    });
    QTest::mouseClick(row->editButton(), Qt::LeftButton);
}

} // namespace

TEST_F(ConvertPageTest, AnEditedRowConvertsItsKeptSectionCroppedWatermarkedAndSubtitled)
{
    // Blue on the left half, red on the right, four seconds.
    const QString source =
        generatedClip(QStringLiteral("halves.mp4"), {"-f",
                                                     "lavfi",
                                                     "-i",
                                                     "color=c=blue:s=160x240:r=25:d=4",
                                                     "-f",
                                                     "lavfi",
                                                     "-i",
                                                     "color=c=red:s=160x240:r=25:d=4",
                                                     "-f",
                                                     "lavfi",
                                                     "-i",
                                                     "sine=frequency=440:d=4",
                                                     "-filter_complex",
                                                     "[0:v][1:v]hstack[v]",
                                                     "-map",
                                                     "[v]",
                                                     "-map",
                                                     "2:a",
                                                     "-c:v",
                                                     "libx264",
                                                     "-c:a",
                                                     "aac",
                                                     "-shortest"});
    const QString subtitles = scratchFolder() + QStringLiteral("/words.srt");
    {
        // The inner block closes the file, which writes out its buffer before the editor or the
        // converter reads it.
        QFile srt(subtitles);
        ASSERT_TRUE(srt.open(QIODevice::WriteOnly));
        // The cue lasts longer than the four-second clip, so it is on screen whichever section is
        // kept.
        srt.write("1\n00:00:00,000 --> 00:00:10,000\nHELLO THERE\n\n");
    }
    const QByteArray before = digestOf(source);
    VideoConvertBar* row = add({source}).value(0);
    ASSERT_NE(row, nullptr);

    // Set only when the answer has run to its end. An ASSERT inside the lambda leaves just the
    // lambda, so the test checks this flag after the click.
    bool edited = false;
    answerNextModal([&] {
        auto* editor = qobject_cast<QVideoEditDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        TrimSettings trim;
        trim.keep = true;
        // Of four seconds, 0.25 to 0.75 is second 1 to second 3, which gives the two seconds
        // expected of the output.
        trim.sections.push_back({0.25, 0.75});
        editor->InitTrimSetDlg(trim);
        CropSettings crop;
        // Crop values are fractions of the picture too: from 0, a width of 0.5 takes 160 of the
        // 320 columns.
        crop.crop_x = 0;
        crop.crop_w = 0.5; // the blue half
        editor->IninEditSettingDlg(crop);
        WatermarkTextSettings text;
        text.text = QStringLiteral("OMBRIX");
        text.pos_x = 50;
        text.pos_y = 50;
        text.font_size = 40;
        editor->IninTextSettingsDlg(text);
        SubtitleValueInfo streams;
        // Read first and written back, so that only the two fields set here change and the rest
        // stays as the editor filled it.
        editor->GetSubtitleInfo(streams);
        // An index past the clip's own streams selects the external file: with a count of 0 this
        // is 2.
        streams.subtitle_index = streams.subtitle_count + 2;
        streams.subtitle_path = subtitles;
        editor->SetSubtitleInfo(streams);
        edited = true;
        editor->accept();
    });
    QTest::mouseClick(row->editButton(), Qt::LeftButton);
    ASSERT_TRUE(edited);
    EXPECT_TRUE(row->isEdited());
    // The subtitle button tells the file that the editor chose.
    EXPECT_EQ(row->subtitleCaption(), QStringLiteral("words.srt"));
    EXPECT_EQ(row->pieceCount(), 1);

    select(row);
    convertAndWait();
    EXPECT_EQ(row->getConvertState(), ConvertFinished);
    const QString output = m_out + QStringLiteral("/halves.mp4");
    ASSERT_TRUE(QFile::exists(output)) << outputs().join(',').toStdString();
    EXPECT_NEAR(durationOf(output), 2.0, 0.15);
    // Second 1 of the output is second 2 of the source, well inside the kept section.
    const QImage frame = frameAt(output, 1.0);
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(redPixels(frame), 0) << "the cropped-away half shows";
    const QRgb middle = frame.pixel(frame.width() / 2, frame.height() / 2);
    EXPECT_GT(qBlue(middle), 150);
    EXPECT_LT(qRed(middle), 80);
    const int h = frame.height(), w = frame.width();
    // Multiplied before dividing, as 35 / 100 alone is 0 in whole numbers. For h = 240 the strips
    // are rows 0 to 83 and 156 to 239. The middle is left out, so the watermark and the subtitle
    // cannot pass for each other.
    EXPECT_GT(whitePixels(frame, QRect(0, 0, w, h * 35 / 100)), 30) << "no watermark";
    EXPECT_GT(whitePixels(frame, QRect(0, h * 65 / 100, w, h * 35 / 100)), 30) << "no subtitle";
    EXPECT_EQ(digestOf(source), before);
}

TEST_F(ConvertPageTest, TypedTrimTimesAreTheTimesShownInThePreviewAndTheOutput)
{
    RealLikeClip phone;
    phone.width = 480;
    phone.height = 270;
    phone.seconds = 16;
    phone.keyEvery = 10;
    const QString source = realLikeClip(QStringLiteral("typed_trim"), phone);
    VideoConvertBar* row = add({source}).value(0);
    ASSERT_NE(row, nullptr);

    bool edited = false;
    answerNextModal([&] {
        auto* editor = qobject_cast<QVideoEditDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        // The dialog is up before its player has opened the clip; a seek needs the open player,
        // and the pause keeps the play head from moving on.
        ASSERT_TRUE(waitFor([&] { return editor->playerOpen(); }));
        editor->OnBtnPause();
        // A marker pair where the play head stands, at about 2.7 s: its times carry
        // milliseconds that the fields do not show.
        editor->PlayProValueChange(0.17);
        // The slider counts in hundredths, so 17 is the place the player was just sent to: 0.17 of
        // 16 s is 2.72 s.
        editor->ui.m_TrimSlider->setValue(17);
        QTest::mouseClick(editor->trimPanel()->m_btnTrim, Qt::LeftButton);
        ASSERT_EQ(editor->ui.m_TrimSlider->markers().size(), 1);
        QTimeEdit* start = editor->trimPanel()->m_teStartTime;
        QTimeEdit* end = editor->trimPanel()->m_teEndTime;
        // A marker on a whole second would make the checks on kept milliseconds below prove
        // nothing.
        ASSERT_NE(start->time().msec(), 0);
        // Its end dragged a little to the right, as the user widens it.
        QSliderCtrlBtn* endMarker = editor->ui.m_TrimSlider->markers().first()->getPartnerBtn();
        const QTime endBefore = end->time();
        const QPoint grip = endMarker->rect().center();
        QTest::mousePress(endMarker, Qt::LeftButton, {}, grip);
        const QPoint to = grip + QPoint(9, 0);
        // Built by hand so that the event reports the left button as held during the move, as it
        // is in a real drag.
        QMouseEvent move(QEvent::MouseMove, to, endMarker->mapToGlobal(to), Qt::LeftButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(endMarker, &move);
        QTest::mouseRelease(endMarker, Qt::LeftButton, {}, to);
        ASSERT_GT(end->time(), endBefore);
        // A step by the arrows keeps the milliseconds the marker has.
        const QTime dragged = end->time();
        // The same guard for the dragged end: the arrow step is a real check only if there are
        // milliseconds to lose.
        ASSERT_NE(dragged.msec(), 0);
        end->setFocus();
        end->setCurrentSection(QDateTimeEdit::SecondSection);
        QTest::keyClick(end, Qt::Key_Up);
        // Exactly one second more. A field that rebuilt its time from the hours, minutes and
        // seconds it shows would drop the milliseconds and fail here.
        EXPECT_EQ(end->time(), dragged.addSecs(1));
        const auto typeSeconds = [](QTimeEdit* field, const char* seconds) {
            field->setFocus();
            // Selecting the section makes the typed digits replace the old seconds.
            field->setSelectedSection(QDateTimeEdit::SecondSection);
            QTest::keyClicks(field, QLatin1String(seconds));
        };
        // The end is typed first. Both markers still stand in the first seconds of the clip, so a
        // start of 10 would lie behind the old end.
        typeSeconds(end, "13");
        typeSeconds(start, "10");
        // Unlike the arrow step, typing clears the milliseconds: these compare equal only at a
        // whole second.
        EXPECT_EQ(start->time(), QTime(0, 0, 10));
        EXPECT_EQ(end->time(), QTime(0, 0, 13));
        // The preview shows the time typed.
        EXPECT_TRUE(waitFor([&] { return Player_GetPlayTime(editor->player()) == 10000000; }))
            << Player_GetPlayTime(editor->player());
        EXPECT_TRUE(waitFor([&] {
            return editor->ui.m_labPlayTime->text().startsWith(QLatin1String("00:00:10 /"));
        })) << editor->ui.m_labPlayTime->text().toStdString();
        edited = true;
        editor->accept();
    });
    QTest::mouseClick(row->editButton(), Qt::LeftButton);
    ASSERT_TRUE(edited);
    ASSERT_EQ(row->pieceCount(), 1);

    select(row);
    convertAndWait();
    EXPECT_EQ(row->getConvertState(), ConvertFinished);
    const QString output = m_out + QStringLiteral("/typed_trim.mp4");
    ASSERT_TRUE(QFile::exists(output)) << outputs().join(',').toStdString();
    EXPECT_NEAR(durationOf(output), 3.0, 0.07);
    // The file's duration may come from its sound alone, so the picture stream is measured
    // separately; a cut at the wrong frame would show here.
    EXPECT_NEAR(probeValue(output, QStringLiteral("v"), QStringLiteral("duration")).toDouble(), 3.0,
                0.07);
}

TEST_F(ConvertPageTest, AnAnamorphicPictureKeepsItsShapeUnderFullScreenAndKeepOriginal)
{
    // 320 x 240 pixels that show at 16:9, with a white band along the top and a green one
    // along the bottom. Both aspects name the picture by its pixels; taken as 4:3, the
    // picture would overflow the 16:9 frame and lose its bands (Full Screen), or stand
    // between bars (Keep Original).
    const QString bands = QStringLiteral("color=c=red:s=320x240:r=25:d=2,"
                                         "drawbox=y=0:w=iw:h=30:c=white:t=fill,"
                                         "drawbox=y=210:w=iw:h=30:c=green:t=fill,setsar=4/3");
    // The clip's setsar=4/3 makes each pixel wider than high: 320 / 240 x 4 / 3 = 16 / 9.
    const QStringList wide{"-f", "lavfi", "-i", bands, "-c:v", "libx264", "-pix_fmt", "yuv420p"};
    const struct
    {
        const char* name;
        int ratio;
    } cases[] = {{"fullscreen", Ratio_FullScreen}, {"keeporiginal", Ratio_OriginalSize}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name) + QStringLiteral(".mp4");
        VideoConvertBar* row = add({generatedClip(name, wide)}).value(0);
        ASSERT_NE(row, nullptr);
        answerNextModal([&] {
            auto* editor = qobject_cast<QVideoEditDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            CropSettings crop;
            crop.ratio_type = c.ratio;
            crop.aspect_x = 320; // as the editor keeps both: the source's or the crop's pixels
            crop.aspect_y = 240;
            editor->IninEditSettingDlg(crop);
            editor->accept();
        });
        QTest::mouseClick(row->editButton(), Qt::LeftButton);
        select(row);
        convertAndWait();
        const QString output = m_out + QLatin1Char('/') + name;
        ASSERT_TRUE(QFile::exists(output)) << outputs().join(',').toStdString();
        const QImage frame = frameAt(output, 1.0);
        ASSERT_FALSE(frame.isNull());
        const int w = frame.width(), h = frame.height();
        // The band fills the top eighth of the picture, 30 of 240 rows, and the strip searched
        // stays inside it: for h = 240 it is rows 2 to 16. Only the middle half of the width is
        // searched.
        EXPECT_GT(whitePixels(frame, QRect(w / 4, 2, w / 2, h / 16)), w / 4) << "top band";
        // For h = 240 this is row 227, inside the green band that starts at row 210.
        const QRgb bottom = frame.pixel(w / 2, h - 1 - h / 20);
        // The filter's "green" is the half-bright 0, 128, 0, so the bound is lower than those for
        // red and blue elsewhere.
        EXPECT_GT(qGreen(bottom), 90) << "bottom band";
        EXPECT_LT(qRed(bottom), 80) << "bottom band";
        // A fortieth of the width from the left edge, at mid height: red if the picture fills the
        // frame, black if a bar stands there.
        const QRgb left = frame.pixel(w / 40, h / 2);
        EXPECT_GT(qRed(left), 150) << "no bar at the side";
    }
}

TEST_F(ConvertPageTest, ATrimThatKeepsNothingFailsOnceAndEndsTheRun)
{
    const QString source = testClip(QStringLiteral("short.mp4"), 320, 240, 2.0);
    VideoConvertBar* row = add({source}).value(0);
    ASSERT_NE(row, nullptr);
    keepInEditor(row, {{0.5, 0.5}}); // a section of no length
    // The row counts as trimmed although no piece is left. The run has to tell this from an
    // untrimmed row, which converts whole.
    ASSERT_TRUE(row->isTrimed());
    EXPECT_EQ(row->pieceCount(), 0);
    select(row);
    convertAndWait();
    EXPECT_EQ(row->getConvertState(), ConvertFailed);
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Conversion failed!")});
    EXPECT_TRUE(outputs().isEmpty());
}

TEST_F(ConvertPageTest, TwoKeptSectionsBecomeOneOutputThroughTheMerger)
{
    const QString source = testClip(QStringLiteral("sections.avi"), 320, 240, 4.0);
    VideoConvertBar* row = add({source}).value(0);
    ASSERT_NE(row, nullptr);
    // Of four seconds these are 0 to 1 and 2 to 3, two pieces that add up to a two-second output.
    keepInEditor(row, {{0.0, 0.25}, {0.5, 0.75}});
    ASSERT_EQ(row->pieceCount(), 2);
    select(row);
    // Started without waiting, so that the pause button can be looked at while the run is going
    // on.
    pressConvert();
    // The merger has no pause.
    EXPECT_FALSE(row->pauseButton()->isVisible());
    EXPECT_TRUE(waitForRunEnd());
    EXPECT_EQ(row->getConvertState(), ConvertFinished);
    ASSERT_EQ(outputs(), QStringList{QStringLiteral("sections.mp4")});
    EXPECT_NEAR(durationOf(m_out + QStringLiteral("/sections.mp4")), 2.0, 0.15);
    EXPECT_TRUE(m_boxes.isEmpty());
}

TEST_F(ConvertPageTest, ApplyToAllGivesEveryRowTheEditorsCropAndWatermark)
{
    const QList<VideoConvertBar*> rows = add({testClip(QStringLiteral("all1.mp4"), 320, 240),
                                              testClip(QStringLiteral("all2.mp4"), 320, 240)});
    ASSERT_EQ(rows.size(), 2);
    bool applied = false;
    answerNextModal([&] {
        auto* editor = qobject_cast<QVideoEditDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        // Each panel is opened, changed and applied before the next one, since Apply belongs to
        // the panel it stands on.
        editor->OnCropBtn();
        QTest::mouseClick(editor->cropPanel()->m_btnRightRotate, Qt::LeftButton);
        QTest::mouseClick(editor->cropPanel()->m_btnApply, Qt::LeftButton);
        editor->OnWatermarkBtn();
        QTest::keyClicks(editor->watermarkPanel()->m_editText, QStringLiteral("ALL"));
        QTest::mouseClick(editor->watermarkPanel()->m_btnApply, Qt::LeftButton);
        applied = true;
        // Cancel: what was applied to all stays, this row included.
        editor->reject();
    });
    // Only the first row's editor is opened; the second row can get the settings through Apply
    // alone.
    QTest::mouseClick(rows[0]->editButton(), Qt::LeftButton);
    ASSERT_TRUE(applied);
    for (VideoConvertBar* row : rows) {
        // One click on the right-turn button is a quarter turn.
        EXPECT_EQ(row->edits().crop.rotate, 90);
        EXPECT_EQ(row->edits().text.text, QStringLiteral("ALL"));
        // The editor was cancelled, so neither row counts as edited although both carry the
        // settings.
        EXPECT_FALSE(row->isEdited());
    }

    // The row that was never opened in the editor converts turned: the upright
    // picture stands between black bars in the landscape frame.
    select(rows[1]);
    convertAndWait();
    const QString output = m_out + QStringLiteral("/all2.mp4");
    ASSERT_TRUE(QFile::exists(output)) << outputs().join(',').toStdString();
    const QImage frame = frameAt(output, 1.0);
    ASSERT_FALSE(frame.isNull());
    // Turned, a 320 x 240 picture is 240 x 320. Fitted into a 320 x 240 frame it is 180 wide and
    // leaves bars of 70 at each side, so a strip of a sixth, 53 columns, lies wholly within the
    // bar.
    const QImage bar = frame.copy(0, 0, frame.width() / 6, frame.height());
    QImage black(bar.size(), bar.format());
    black.fill(Qt::black);
    EXPECT_LT(meanDifference(bar, black), 12.0);
    const QImage source = frameAt(rows[1]->getVideoPath(), 1.0);
    // The counter-check: the same strip of the source is far from black, so the dark strip in the
    // output comes from the turn and not from a dark clip.
    EXPECT_GT(meanDifference(source.copy(0, 0, source.width() / 6, source.height()),
                             black.scaled(source.width() / 6, source.height())),
              30.0);
}
