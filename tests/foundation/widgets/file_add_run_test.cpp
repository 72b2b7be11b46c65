/*
 * Drives a run that hands paths one by one to a callback while a box shows the current path and
 * its count. The callbacks are over when run() returns, so the tests read their results straight
 * after it. A cancel takes effect between two files, and the same object can then run again.
 */
#include "foundation/widgets/file_add_run.h"
#include "foundation/widgets/loading_dialog.h"
#include "foundation/widgets/retract_label.h"

#include <gtest/gtest.h>

namespace {

const QStringList kPaths{QStringLiteral("/a/one.mp4"), QStringLiteral("/a/two.mkv"),
                         QStringLiteral("/a/three.avi")};

TEST(FileAddRun, AddsEachFileInOrderWhileTheBoxShowsIt)
{
    FileAddRun adder;
    QStringList added;
    QStringList shown;
    adder.run(kPaths, [&](const QString& path) {
        // A failed ASSERT returns from this lambda only, which is why the lambda must return void.
        ASSERT_TRUE(adder.running());
        QLoadingDlg* box = adder.dialog();
        EXPECT_TRUE(box->isVisible());
        shown.append(box->pathLabel()->getName() + QLatin1Char(' ') + box->countLabel()->text());
        added.append(path);
    });
    EXPECT_EQ(added, kPaths);
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("/a/one.mp4 1/3"), QStringLiteral("/a/two.mkv 2/3"),
                           QStringLiteral("/a/three.avi 3/3")}));
    EXPECT_FALSE(adder.running());
}

TEST(FileAddRun, CancelStopsAfterTheFileBeingAddedAndANewRunStartsAfresh)
{
    FileAddRun adder;
    QStringList added;
    adder.run(kPaths, [&](const QString& path) {
        added.append(path);
        if (added.size() == 2)
            adder.dialog()->OnCloseStop(); // the box's Cancel
    });
    EXPECT_EQ(added, kPaths.mid(0, 2));
    EXPECT_FALSE(adder.running());

    added.clear();
    // Had the inner call run, "nested" or further entries would show up in added.
    adder.run(kPaths.mid(2), [&](const QString& path) {
        // A second add asked for while one runs is refused.
        adder.run(kPaths, [&](const QString&) { added.append(QStringLiteral("nested")); });
        added.append(path);
    });
    EXPECT_EQ(added, kPaths.mid(2));
}

} // namespace
