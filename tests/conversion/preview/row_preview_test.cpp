// A turned, cropped and watermarked row: what its preview in the player window shows,
// what the editor shows and what the conversion writes are one picture.
#include "conversion/conversion_row.h"
#include "editor/video_edit_dlg.h"
#include "editor/video_image_window.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/mouse_image_widget.h"
#include "page_fixture.h"
#include "playback/surface/video_show_widget.h"
#include "playback/video/play_media_widget.h"
#include "playback/video/video_player_widget.h"
#include "support/media_fixtures.h"
#include "support/pictures.h"
#include "support/wait.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <tuple>

using namespace ombrix::test;

namespace {

// Where the pixels that `match` takes lie in `image`, as fractions of its size.
QRectF boxOf(const QImage& image, const std::function<bool(QRgb)>& match)
{
    // The box starts inside out, with left and top past the far edge and right and bottom at -1,
    // so the first matching pixel sets all four. If right is still -1 at the end nothing matched,
    // and the result is an empty rectangle.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!match(image.pixel(x, y)))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    // The edges are inclusive, hence the + 1: matches in columns 64 to 127 of a 640 pixel wide
    // image give left 0.1 and width 64 / 640 = 0.1. Fractions let pictures of different pixel
    // sizes be compared.
    return QRectF(double(left) / image.width(), double(top) / image.height(),
                  double(right - left + 1) / image.width(),
                  double(bottom - top + 1) / image.height());
}

bool white(QRgb p)
{
    // The clip's grey is 80 in each channel, far below 200, so only the text mark passes. Blended
    // edge pixels may miss the limit, which the tolerance of the comparison absorbs.
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
}

bool red(QRgb p)
{
    // The limits leave room for the colour shift of lossy encoding. Grey fails on the red channel,
    // and white fails on green and blue.
    return qRed(p) > 150 && qGreen(p) < 80 && qBlue(p) < 80;
}

// The two watermarks of `picture` agree with those of `output` to `tolerance` of the
// frame.
void expectSameMarks(const QImage& picture, const QImage& output, const char* what)
{
    // In fractions of the frame: 0.03 of a side of 300 pixels is 9 pixels.
    const double tolerance = 0.03;
    const QRectF text = boxOf(picture, white), wantedText = boxOf(output, white);
    const QRectF image = boxOf(picture, red), wantedImage = boxOf(output, red);
    // Both marks must be found in the written frame first, or there would be nothing to compare
    // with. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_FALSE(wantedText.isEmpty());
    ASSERT_FALSE(wantedImage.isEmpty());
    // Fractions alone would not notice a picture stretched in one direction, so the ratio of the
    // sides is compared as well.
    EXPECT_NEAR(double(picture.width()) / picture.height(),
                double(output.width()) / output.height(), 0.02)
        << what << ": the frame's shape";
    for (const auto& [got, wanted, name] :
         {std::tuple{text, wantedText, "text"}, std::tuple{image, wantedImage, "image"}}) {
        EXPECT_NEAR(got.left(), wanted.left(), tolerance) << what << ", " << name;
        EXPECT_NEAR(got.top(), wanted.top(), tolerance) << what << ", " << name;
        EXPECT_NEAR(got.width(), wanted.width(), tolerance) << what << ", " << name;
        EXPECT_NEAR(got.height(), wanted.height(), tolerance) << what << ", " << name;
    }
}

} // namespace

// The written file is the reference. The row is edited and converted first, then the player window
// and the reopened editor are each compared with one decoded frame of that file.
TEST_F(ConvertPageTest, TheRowsPreviewsShowTheFrameThatTheConversionWrites)
{
    // SDL cannot start its audio with a driver name it does not know, so the previews have to show
    // their frames without a sound device. The 1 replaces any value already set, and the setting
    // stays for the rest of the process.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // A phone's landscape clip as x264 writes it by default, a key frame every 10 s.
    const QString source =
        generatedClip(QStringLiteral("landscape.mp4"),
                      {"-f", "lavfi", "-i", "color=c=0x505050:s=640x360:r=25:d=4", "-f", "lavfi",
                       "-i", "sine=frequency=440:d=4", "-c:v", "libx264", "-g", "250", "-pix_fmt",
                       "yuv420p", "-c:a", "aac", "-shortest"});
    const QString mark = plainPicture(QStringLiteral("mark.png"), 48, 48, Qt::red);
    VideoConvertBar* row = add({source}).value(0);
    ASSERT_NE(row, nullptr);

    // The quarter turn makes the 640x360 clip upright, and the crop keeps 0.8 of the width
    // starting at 0.1, which leaves 0.1 at either side. Turn, crop and marks are combined because
    // a preview that applied them in another order would put the marks elsewhere.
    CropSettings crop;
    crop.rotate = 90;
    crop.ratio_type = 4;
    crop.aspect_x = 4;
    crop.aspect_y = 3;
    crop.crop_x = 0.1;
    crop.crop_w = 0.8;
    WatermarkTextSettings text;
    text.text = QStringLiteral("AUDIT MARK");
    text.font = QStringLiteral("Roboto");
    text.pos_x = 560;
    text.pos_y = 100;
    WatermarkImageSettings image;
    image.image_path = mark;
    image.pos_x = 100;
    image.pos_y = 700;
    // Declared out here because the second visit to the editor fills it from inside a lambda, and
    // it is compared after that dialog has gone.
    QImage edited;
    // The answer is set up before the click, since it has to act while the editor is open as the
    // active modal widget. An ASSERT in the lambda returns from the lambda only, so isEdited() is
    // checked after the click.
    answerNextModal([&] {
        auto* editor = qobject_cast<QVideoEditDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        editor->IninEditSettingDlg(crop);
        editor->IninTextSettingsDlg(text);
        editor->IninImageSettingDlg(image);
        editor->accept();
    });
    QTest::mouseClick(row->editButton(), Qt::LeftButton);
    ASSERT_TRUE(row->isEdited());

    select(row);
    convertAndWait();
    const QString output = m_out + QStringLiteral("/landscape.mp4");
    const QImage written = frameAt(output, 1.0);
    ASSERT_FALSE(written.isNull()) << outputs().join(',').toStdString();

    // Played from the row, in the player window.
    QVideoPlayerWidget* player = QVideoPlayerWidget::GetPlayer();
    QVideoShowWidget* surface = player->holder()->surface();
    // The count is taken before the click so that frames the surface showed earlier do not satisfy
    // the wait. More than ten new frames is a little under half a second at 25 frames a second.
    const int shownBefore = surface->framesShown();
    QTest::mouseClick(row->thumbnailWidget(), Qt::LeftButton);
    ASSERT_TRUE(player->isVisible());
    ASSERT_TRUE(waitFor([&] { return surface->framesShown() > shownBefore + 10; }));
    // The player must match the output to the pixel. The editor's preview is compared only by
    // shape and by the place of the marks.
    EXPECT_EQ(surface->pictureSize(), written.size());
    expectSameMarks(surface->grabFramebuffer().convertToFormat(QImage::Format_RGB32), written,
                    "the player window");
    player->close();

    // And in the editor, on a tab that shows the output picture without outlines.
    answerNextModal([&] {
        auto* editor = qobject_cast<QVideoEditDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        QVideoShowWidget* preview = editor->ui.m_videoPreviewWidget->surface();
        editor->OnSubtitleBtn();
        editor->OnBtnPause();
        editor->PlayProValueChange(0.25);
        // Runs the event loop so that the paused preview can seek and paint before it is grabbed.
        // The clip is one still grey, so the exact moment does not affect the comparison.
        QTest::qWait(500);
        edited = preview->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        // The grab comes first, while the dialog and its preview are still open. Rejecting closes
        // the editor without accepting anything.
        editor->reject();
    });
    QTest::mouseClick(row->editButton(), Qt::LeftButton);
    // Still null if the lambda gave up before its grab.
    ASSERT_FALSE(edited.isNull());
    expectSameMarks(edited, written, "the editor");
}
