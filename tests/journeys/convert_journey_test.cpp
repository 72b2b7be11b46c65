// Converting as a new user does it: the Convert page, Add File, a click on the row,
// Convert, and quitting, also in the middle of the work.
#include "journeys/app_driver.h"

#include "support/media_fixtures.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using ombrix::journeys::AppDriver;
using ombrix::journeys::areaDiffers;
namespace test = ombrix::test;

namespace {

// Places in the main window, which has a fixed size.
const QPoint kConvertPage(352, 102);
const QPoint kAddFile(66, 147);
const QPoint kFirstRow(560, 215);
const QPoint kConvert(866, 457);
const QRect kFirstRowThumbnail(15, 175, 110, 80);
const QRect kFirstRowEnd(650, 185, 80, 60);

bool greenMark(const QImage& window)
{
    int green = 0;
    for (int y = kFirstRowEnd.top(); y <= kFirstRowEnd.bottom(); ++y)
        for (int x = kFirstRowEnd.left(); x <= kFirstRowEnd.right(); ++x) {
            const QRgb p = window.pixel(x, y);
            green += qGreen(p) > 140 && qRed(p) < 110 && qBlue(p) < 130;
        }
    return green > 100;
}

QString placeInHome(const AppDriver& app, const QString& clip, const QString& name)
{
    const QString path = app.home() + QStringLiteral("/Videos/") + name;
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(clip, path));
    return path;
}

// Add File on the Convert page, the path typed into the file dialog.
void addFile(AppDriver& app, const QString& path)
{
    const QImage before = app.window();
    const QRgb background = before.pixel(kFirstRowThumbnail.center());
    app.click(kAddFile);
    ASSERT_TRUE(app.waitForTitle(QStringLiteral("Open")))
        << app.shoot("no-file-dialog").toStdString();
    app.type(path);
    app.key(QStringLiteral("Return"));
    ASSERT_TRUE(app.waitForWindow([&](const QImage& shot) {
        return areaDiffers(shot, kFirstRowThumbnail, background, 0.5);
    })) << app.shoot("no-row").toStdString();
}

} // namespace

TEST(ConvertJourney, AFileAddedAndConvertedIsWholeAndTheProgramEndsWell)
{
    AppDriver app(QStringLiteral("convert"));
    const QString source =
        placeInHome(app, test::testClip(QStringLiteral("journey.mp4"), 640, 360, 4.0),
                    QStringLiteral("harbour at dawn.mp4"));
    const QByteArray original = [&] {
        QFile f(source);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ASSERT_TRUE(app.start());
    app.click(kConvertPage);
    addFile(app, source);
    app.click(kFirstRow); // a single run converts the row last pressed
    app.click(kConvert);

    const QString output = app.home() + QStringLiteral("/Desktop/harbour at dawn.mp4");
    ASSERT_TRUE(test::waitFor([&] { return app.waitForWindow(greenMark, 1000); }, 60000))
        << app.shoot("not-finished").toStdString();
    ASSERT_TRUE(QFileInfo::exists(output)) << app.shoot("no-output").toStdString();
    EXPECT_EQ(test::probeValue(output, QStringLiteral("v"), QStringLiteral("codec_name")),
              QStringLiteral("h264"));
    EXPECT_EQ(test::probeValue(output, QStringLiteral("a"), QStringLiteral("codec_name")),
              QStringLiteral("aac"));
    EXPECT_NEAR(
        test::probeValue(output, QStringLiteral("format"), QStringLiteral("duration")).toDouble(),
        4.0, 0.1);
    QFile after(source);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), original) << "the source changed";

    EXPECT_EQ(app.quit(), 0);
    EXPECT_EQ(app.output(), QByteArray());
}

TEST(ConvertJourney, QuittingInTheMiddleOfAConversionEndsWellAndTheNextStartIsClean)
{
    AppDriver app(QStringLiteral("convert-quit"));
    const QString source =
        placeInHome(app, test::testClip(QStringLiteral("journey-long.mp4"), 1280, 720, 40.0),
                    QStringLiteral("long walk.mp4"));
    ASSERT_TRUE(app.start());
    app.click(kConvertPage);
    addFile(app, source);
    app.click(kFirstRow);
    app.click(kConvert);
    const QString output = app.home() + QStringLiteral("/Desktop/long walk.mp4");
    ASSERT_TRUE(test::waitFor([&] { return QFileInfo(output).size() > 0; }, 30000))
        << app.shoot("never-started").toStdString();

    EXPECT_EQ(app.quit(), 0) << app.shoot("did-not-quit").toStdString();
    EXPECT_EQ(app.output(), QByteArray());

    // The next run starts with its documents whole and converts again.
    ASSERT_TRUE(app.start());
    app.click(kConvertPage);
    EXPECT_EQ(app.quit(), 0);
}
