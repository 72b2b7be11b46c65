/*
 * Checks the box that shows which file is being added, how many are done and a progress bar. Its
 * setters take ready text and a percentage, and the tests read the result back from the child
 * widgets. The Cancel button hides the box before the stop signal goes out.
 */
#include "foundation/widgets/caption_font.h"
#include "foundation/widgets/loading_dialog.h"
#include "foundation/widgets/retract_label.h"
#include "foundation/widgets/slider_ctrl.h"

#include "support/boxes.h"
#include "support/pictures.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace ombrix::test;

TEST(LoadingDialog, StartsHalfFullWithThePlaceholderTexts)
{
    QLoadingDlg box;
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("m_labAdded"))->text(),
              QStringLiteral("Added:"));
    EXPECT_EQ(box.pathLabel()->getName(), QStringLiteral("UnKown"));
    EXPECT_EQ(box.countLabel()->text(), QStringLiteral("0/0"));
    qSliderCtrl* bar = box.progressBar();
    // The position is in pixels of the bar, so the expectations are fractions of its width.
    EXPECT_EQ(bar->position(), bar->width() / 2);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Information"));
    EXPECT_EQ(box.pathLabel()->geometry(), QRect(140, 24, 315, 25));
}

TEST(LoadingDialog, ShowsTheFileTheCountAndTheProgress)
{
    QLoadingDlg box;
    qSliderCtrl* bar = box.progressBar();
    const struct
    {
        float value;
        int position;
    } cases[] = {{100, bar->width()}, {150, bar->width()}, {-5, 0}, {25, bar->width() / 4}};
    // Values are percentages held to 0 to 100: 150 fills the bar, -5 empties it and 25 gives a
    // quarter.
    for (const auto& c : cases) {
        box.setProgressVale(c.value);
        EXPECT_EQ(bar->position(), c.position) << c.value;
    }
    box.setAddCount(QStringLiteral("3/12"));
    EXPECT_EQ(box.countLabel()->text(), QStringLiteral("3/12"));

    const QString path = QStringLiteral(
        "/home/someone/Videos/holidays/2026/the long walk along the coast at dawn.mkv");
    box.setAddFilePath(path);
    EXPECT_EQ(box.pathLabel()->getName(), path);
    // Only the visible text is shortened; the name and the tool tip keep the whole path.
    EXPECT_TRUE(box.pathLabel()->text().endsWith(QLatin1String("...")));
    EXPECT_EQ(box.pathLabel()->toolTip(), path);
}

TEST(LoadingDialog, CancelClosesTheBoxAndThenAsksToStop)
{
    resourcePlain(QStringLiteral("/images/download/add_file_bg.png"), 550, 171);
    QLoadingDlg box;
    int stops = 0;
    // Starts as true, so that the last check fails if the signal never comes.
    bool visibleAtStop = true;
    QObject::connect(&box, &QLoadingDlg::seedStopAddFile, [&] {
        ++stops;
        visibleAtStop = box.isVisible();
    });
    // Arranged beforehand, because exec() does not return until the box is closed.
    answerNextModalWith(QStringLiteral("m_btnCancel"));
    EXPECT_EQ(box.exec(), 0);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(visibleAtStop);
}

} // namespace
