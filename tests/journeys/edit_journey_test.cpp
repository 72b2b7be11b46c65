// Editing before converting: a section kept with the Trim panel's typed times.
#include "journeys/journey_steps.h"

#include "support/media_fixtures.h"
#include "support/wait.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

using namespace ombrix::journeys;
namespace test = ombrix::test;

namespace {
const QString kEditor = QStringLiteral("Calvenor");
// Places in the edit dialog.
const QPoint kAddTrimMarker(738, 161);
const QPoint kStartTime(760, 248);
const QPoint kEndTime(760, 276);
const QPoint kOk(707, 518);

// Whether the preview of the edit dialog shows a picture: the test clip's bright bars,
// where an unopened preview is black.
bool showsPicture(const QImage& editor)
{
    if (editor.isNull())
        return false;
    for (const QPoint at : {QPoint(100, 200), QPoint(300, 200), QPoint(450, 200)}) {
        const QColor colour = editor.pixelColor(at);
        if (std::max({colour.red(), colour.green(), colour.blue()}) > 120)
            return true;
    }
    return false;
}
} // namespace

TEST(EditJourney, ASectionKeptInTheEditorIsWhatTheConversionWrites)
{
    AppDriver app(QStringLiteral("edit"));
    const QString source =
        placeInVideos(app, test::testClip(QStringLiteral("journey-edit.mp4"), 640, 360, 6.0),
                      QStringLiteral("mountain walk.mp4"));
    ASSERT_TRUE(app.start()) << app.shoot("no-start").toStdString() << app.output().toStdString();
    ASSERT_TRUE(openPage(app, place::kConvertPage)) << app.shoot("no-page").toStdString();
    ASSERT_TRUE(addFile(app, source)) << app.shoot("no-row").toStdString();
    app.click(place::kEdit);
    ASSERT_TRUE(app.waitForTitle(kEditor)) << app.shoot("no-editor").toStdString();
    // The Trim panel answers once the editor's player has opened the file, which a slow
    // machine may take a while to do: wait until the preview shows a picture.
    ASSERT_TRUE(test::waitFor([&] { return showsPicture(app.windowNamed(kEditor)); }, 30000))
        << app.shoot("no-preview").toStdString();
    app.clickIn(kEditor, kAddTrimMarker);
    // Every typed time takes effect, and Return ends the entry, not the dialog.
    app.clickIn(kEditor, kEndTime);
    app.key(QStringLiteral("ctrl+a"));
    app.type(QStringLiteral("00:00:04"));
    app.key(QStringLiteral("Return"));
    app.clickIn(kEditor, kStartTime);
    app.key(QStringLiteral("ctrl+a"));
    app.type(QStringLiteral("00:00:01"));
    app.key(QStringLiteral("Return"));
    ASSERT_NE(app.findWindow(kEditor), 0u) << app.shoot("editor-closed").toStdString();
    app.shoot("trimmed");
    app.clickIn(kEditor, kOk);
    ASSERT_TRUE(test::waitFor([&] { return app.findWindow(kEditor) == 0; }))
        << app.shoot("editor-stays").toStdString();

    app.click(place::kFirstConvertRow);
    app.click(place::kConvert);
    ASSERT_TRUE(app.waitForWindow(firstRowFinished, 60000))
        << app.shoot("not-finished").toStdString();
    const QString output = app.home() + QStringLiteral("/Desktop/mountain walk.mp4");
    ASSERT_TRUE(QFileInfo::exists(output)) << app.shoot("no-output").toStdString();
    EXPECT_NEAR(
        test::probeValue(output, QStringLiteral("format"), QStringLiteral("duration")).toDouble(),
        3.0, 0.1);
    EXPECT_EQ(app.quit(), 0);
    EXPECT_EQ(app.output().toStdString(), std::string());
}
