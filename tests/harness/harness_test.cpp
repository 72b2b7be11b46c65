// The test harness itself: private folders, generated media, waiting.
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ombrix::test;

// On Unix Qt takes the home path from the HOME variable, so equality shows that the variable was
// really changed.
TEST(Harness, HomeIsPrivateAndExported)
{
    EXPECT_EQ(QDir::homePath(), homeFolder());
    EXPECT_TRUE(homeFolder().startsWith(QDir::tempPath()));
}

TEST(Harness, GeneratedClipHasAskedGeometry)
{
    const QString clip = testClip(QStringLiteral("harness.mp4"), 160, 120, 1.0);
    EXPECT_EQ(probeValue(clip, QStringLiteral("v"), QStringLiteral("width")),
              QStringLiteral("160"));
    EXPECT_EQ(probeValue(clip, QStringLiteral("a"), QStringLiteral("codec_type")),
              QStringLiteral("audio"));
    // Asking again with the same name and geometry must give the same path.
    EXPECT_EQ(testClip(QStringLiteral("harness.mp4"), 160, 120, 1.0), clip) << "made once";
}

TEST(Harness, WaitForSeesEventsAndTimesOut)
{
    bool fired = false;
    // The timer fires only from an event loop, so waitFor has to process events while it waits; a
    // plain sleep would never see the flag change.
    QTimer::singleShot(30, [&] { fired = true; });
    EXPECT_TRUE(waitFor([&] { return fired; }));
    EXPECT_FALSE(waitFor([] { return false; }, 50));
}
