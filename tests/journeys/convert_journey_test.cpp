// Converting as a new user does it: the Convert page, Add File, a click on the row,
// Convert, and quitting, also in the middle of the work.
#include "journeys/journey_steps.h"

#include "support/media_fixtures.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace ombrix::journeys;
namespace test = ombrix::test;

TEST(ConvertJourney, AFileAddedAndConvertedIsWholeAndTheProgramEndsWell)
{
    AppDriver app(QStringLiteral("convert"));
    const QString source =
        placeInVideos(app, test::testClip(QStringLiteral("journey.mp4"), 640, 360, 4.0),
                      QStringLiteral("harbour at dawn.mp4"));
    const QByteArray original = contents(source);
    ASSERT_TRUE(app.start()) << app.shoot("no-start").toStdString() << app.output().toStdString();
    ASSERT_TRUE(openPage(app, place::kConvertPage)) << app.shoot("no-page").toStdString();
    ASSERT_TRUE(addFile(app, source)) << app.shoot("no-row").toStdString();
    app.click(place::kFirstConvertRow); // a single run converts the row last pressed
    app.click(place::kConvert);

    const QString output = app.home() + QStringLiteral("/Desktop/harbour at dawn.mp4");
    ASSERT_TRUE(app.waitForWindow(firstRowFinished, 60000))
        << app.shoot("not-finished").toStdString();
    ASSERT_TRUE(QFileInfo::exists(output)) << app.shoot("no-output").toStdString();
    EXPECT_EQ(test::probeValue(output, QStringLiteral("v"), QStringLiteral("codec_name")),
              QStringLiteral("h264"));
    EXPECT_EQ(test::probeValue(output, QStringLiteral("a"), QStringLiteral("codec_name")),
              QStringLiteral("aac"));
    EXPECT_NEAR(
        test::probeValue(output, QStringLiteral("format"), QStringLiteral("duration")).toDouble(),
        4.0, 0.1);
    EXPECT_TRUE(contents(source) == original) << "the source changed";

    EXPECT_EQ(app.quit(), 0);
    EXPECT_EQ(app.output().toStdString(), std::string());
}

TEST(ConvertJourney, QuittingInTheMiddleOfAConversionEndsWellAndTheNextStartIsClean)
{
    AppDriver app(QStringLiteral("convert-quit"));
    const QString source =
        // MPEG-4 part 2, which the output's H.264 has to encode rather than copy.
        placeInVideos(
            app,
            test::generatedClip(QStringLiteral("journey-long.mp4"),
                                {"-f", "lavfi", "-i", "testsrc2=s=1280x720:r=25:d=40", "-f",
                                 "lavfi", "-i", "sine=d=40", "-c:v", "mpeg4", "-q:v", "4"}),
            QStringLiteral("long walk.mp4"));
    ASSERT_TRUE(app.start()) << app.shoot("no-start").toStdString() << app.output().toStdString();
    ASSERT_TRUE(openPage(app, place::kConvertPage)) << app.shoot("no-page").toStdString();
    ASSERT_TRUE(addFile(app, source)) << app.shoot("no-row").toStdString();
    app.click(place::kFirstConvertRow);
    app.click(place::kConvert);
    // Until it is whole the output is written under a hidden name beside its own.
    const QString output = app.home() + QStringLiteral("/Desktop/long walk.mp4");
    const QString partial = app.home() + QStringLiteral("/Desktop/.long walk.mp4.part");
    ASSERT_TRUE(test::waitFor([&] { return QFileInfo(partial).size() > 0; }, 30000))
        << app.shoot("never-started").toStdString();
    EXPECT_FALSE(QFileInfo::exists(output));

    EXPECT_EQ(app.quit(), 0) << app.shoot("did-not-quit").toStdString();
    EXPECT_EQ(app.output().toStdString(), std::string());
    // Nothing cut short is left behind, under either name.
    EXPECT_FALSE(QFileInfo::exists(output));
    EXPECT_FALSE(QFileInfo::exists(partial));

    // The next run starts with its documents whole.
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(openPage(app, place::kConvertPage)) << app.shoot("no-page").toStdString();
    EXPECT_EQ(app.quit(), 0);
    EXPECT_EQ(app.output().toStdString(), std::string());
}

TEST(ConvertJourney, AConversionKilledHalfWayLeavesNothingAtTheNextStartAndTakesNoName)
{
    AppDriver app(QStringLiteral("convert-kill"));
    const QString source = placeInVideos(
        app,
        test::generatedClip(QStringLiteral("journey-long.mp4"),
                            {"-f", "lavfi", "-i", "testsrc2=s=1280x720:r=25:d=40", "-f", "lavfi",
                             "-i", "sine=d=40", "-c:v", "mpeg4", "-q:v", "4"}),
        QStringLiteral("long walk.mp4"));
    // A hidden file of the user's, named as the program names its scratch.
    const QString desktop = app.home() + QStringLiteral("/Desktop");
    QDir().mkpath(desktop);
    const QString usersOwn = desktop + QStringLiteral("/.holiday.mp4.part");
    {
        QFile file(usersOwn);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own");
    }
    ASSERT_TRUE(app.start()) << app.shoot("no-start").toStdString() << app.output().toStdString();
    ASSERT_TRUE(openPage(app, place::kConvertPage)) << app.shoot("no-page").toStdString();
    ASSERT_TRUE(addFile(app, source)) << app.shoot("no-row").toStdString();
    app.click(place::kFirstConvertRow);
    app.click(place::kConvert);
    const QString output = desktop + QStringLiteral("/long walk.mp4");
    const QString partial = desktop + QStringLiteral("/.long walk.mp4.part");
    ASSERT_TRUE(test::waitFor([&] { return QFileInfo(partial).size() > 0; }, 30000))
        << app.shoot("never-started").toStdString();
    app.kill();
    ASSERT_TRUE(QFileInfo::exists(partial)) << "the kill came too late";

    // The next start removes what the killed run was writing, and nothing of the user's.
    ASSERT_TRUE(app.start()) << app.shoot("no-restart").toStdString();
    EXPECT_FALSE(QFileInfo::exists(partial));
    EXPECT_EQ(contents(usersOwn), QByteArray("the user's own"));

    // Converted again, the output has its own name, not the next free one.
    ASSERT_TRUE(openPage(app, place::kConvertPage)) << app.shoot("no-page").toStdString();
    ASSERT_TRUE(addFile(app, source)) << app.shoot("no-row-again").toStdString();
    app.click(place::kFirstConvertRow);
    app.click(place::kConvert);
    ASSERT_TRUE(app.waitForWindow(firstRowFinished, 120000))
        << app.shoot("not-finished").toStdString();
    EXPECT_TRUE(QFileInfo::exists(output));
    EXPECT_FALSE(QFileInfo::exists(desktop + QStringLiteral("/long walk1.mp4")));
    EXPECT_EQ(app.quit(), 0);
    EXPECT_EQ(app.output().toStdString(), std::string());
}
