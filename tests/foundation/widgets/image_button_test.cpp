/*
 * Checks a button that draws itself from a strip of four frames set side by side, one for each
 * state, and takes the size of one frame. The tests send events to the button, render it and tell
 * the frame by its colour. Further tests cover what is drawn over the frame, the number badge and
 * the wrapped caption, and the way the button behaves inside a dialog.
 */
#include "foundation/widgets/badge_figure.h"
#include "foundation/widgets/caption_font.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/image_button_ex.h"

#include "support/pictures.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using ombrix::test::rendered;
using ombrix::test::stripColours;
using ombrix::test::stripPicture;

// The middle pixel is enough to name the frame, as long as no caption or badge is drawn over it.
QColor shownColour(QImageButton& button)
{
    return rendered(button).pixelColor(button.width() / 2, button.height() / 2);
}

TEST(ImageButton, TakesOneFrameOfItsStripAsItsSize)
{
    QImageButton button;
    ASSERT_TRUE(button.setBtnImage(stripPicture(QStringLiteral("strip400.png"), 100, 30)));
    EXPECT_EQ(button.size(), QSize(100, 30));
    EXPECT_EQ(shownColour(button), stripColours()[0]);

    // A strip whose width is no multiple of four is cut towards zero.
    ASSERT_TRUE(button.setBtnImage(stripPicture(QStringLiteral("strip83.png"), 83, 10, 1)));
    // 83 / 4 gives 20, and three columns are left over.
    EXPECT_EQ(button.size(), QSize(20, 10));
}

TEST(ImageButton, RefusesStripsThatDoNotLoadOrAreTooHigh)
{
    QImageButton button;
    ASSERT_TRUE(button.setBtnImage(stripPicture(QStringLiteral("strip1000.png"), 4, 1000)));
    EXPECT_EQ(button.size(), QSize(4, 1000));

    // The height limit includes 1000. The frame width differs from the one before, 5 against 4, so
    // that a size taken from the refused strip would be noticed.
    EXPECT_FALSE(button.setBtnImage(stripPicture(QStringLiteral("strip1001.png"), 5, 1001)));
    EXPECT_FALSE(button.hasStrip());
    EXPECT_EQ(button.size(), QSize(4, 1000)) << "a refused strip keeps the size";

    ASSERT_TRUE(button.setBtnImage(stripPicture(QStringLiteral("strip40.png"), 10, 10)));
    // Set before the failing load, so that the empty picture below also shows that the caption
    // goes with the strip.
    button.setBtnText(QStringLiteral("12"));
    EXPECT_FALSE(button.setBtnImage(QStringLiteral("/nowhere/missing.png")));
    EXPECT_FALSE(button.hasStrip());
    const QImage blank = rendered(button);
    for (int x = 0; x < blank.width(); ++x)
        for (int y = 0; y < blank.height(); ++y)
            ASSERT_EQ(blank.pixelColor(x, y).alpha(), 0) << "nothing drawn, captions included";
}

TEST(ImageButton, ShowsTheFrameOfItsState)
{
    QImageButton button;
    button.setBtnImage(stripPicture(QStringLiteral("states.png"), 40, 20));
    button.show();
    QSignalSpy clicked(&button, &QPushButton::clicked);

    // Sent by hand, so that the hover state does not depend on where the real pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(shownColour(button), stripColours()[1]);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);

    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_EQ(shownColour(button), stripColours()[2]);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(button.state(), QImageButton::Normal) << "normal after a click, not hover";
    EXPECT_EQ(clicked.count(), 1);

    // The state is read while the right button is still down: only after that would a release hide
    // a change.
    QTest::mousePress(&button, Qt::RightButton);
    EXPECT_EQ(button.state(), QImageButton::Normal);
    QTest::mouseRelease(&button, Qt::RightButton);

    button.setCanCursorChaneg(false);
    QApplication::sendEvent(&button, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    // The cursor had been a hand since the first Enter.
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(button.state(), QImageButton::Normal);

    button.setEnabled(false);
    EXPECT_EQ(shownColour(button), stripColours()[3]);
    button.setEnabled(true);
    EXPECT_EQ(shownColour(button), stripColours()[0]);
}

TEST(ImageButton, TheTabButtonShowsItsPressedFrameWhenDisabled)
{
    QImageButtonEx tab;
    tab.setBtnImage(stripPicture(QStringLiteral("tab.png"), 40, 20));
    tab.setEnabled(false);
    EXPECT_EQ(shownColour(tab), stripColours()[2]);
    // The state is the same as for the plain button; only the frame drawn for it differs, the
    // third instead of the fourth.
    EXPECT_EQ(tab.state(), QImageButton::Disabled);
}

TEST(ImageButton, BadgeShowsUpToTwoDigits)
{
    // One digit is drawn at 12 px and two at 10 px; numbers above 99 are shown as 99. Zero,
    // negative numbers and text that is no number give no figure at all, so callers must test the
    // result before using it.
    const struct
    {
        const char* count;
        const char* text; // empty: no number drawn
        int pixelSize;
    } cases[] = {
        {"7", "7", 12}, {"42", "42", 10}, {"99", "99", 10}, {"250", "99", 10},
        {"0", "", 0},   {"-3", "", 0},    {"abc", "", 0},
    };
    for (const auto& c : cases) {
        const auto figure = badgeFigure(QLatin1String(c.count));
        if (*c.text == 0) {
            EXPECT_FALSE(figure) << c.count;
            continue;
        }
        ASSERT_TRUE(figure) << c.count;
        EXPECT_EQ(figure->text, QLatin1String(c.text));
        EXPECT_EQ(figure->pixelSize, c.pixelSize);
        EXPECT_EQ(figure->oneDigit, c.pixelSize == 12);
    }

    QImageButton button;
    button.setBtnTextAndImage(QStringLiteral("0"));
    // A count of 0 leaves the badge empty instead of storing "0". The main badge set next is read
    // through its own getter.
    EXPECT_TRUE(button.badge().isEmpty());
    button.setMainDownloadBtnTextAndImage(QStringLiteral("3"));
    EXPECT_EQ(button.mainBadge(), QStringLiteral("3"));
}

TEST(ImageButton, ConvertCaptionIsCutUntilItFitsTheButton)
{
    QImageButton button;
    // The font is set before the caption, because the cut depends on it and the check below
    // measures with the same font.
    button.setFont(captionFont(13));
    button.setBtnImage(stripPicture(QStringLiteral("convert.png"), 120, 20));
    button.setConvertText(QStringLiteral("AAC"));
    EXPECT_EQ(button.convertText(), QStringLiteral("AAC"));

    const QString track = QStringLiteral("English Dolby Digital 5.1 commentary");
    button.setConvertText(track);
    const QString shown = button.convertText();
    ASSERT_TRUE(shown.endsWith(QLatin1String("...")));
    const QString start = shown.chopped(3);
    EXPECT_TRUE(track.startsWith(start));
    const QFontMetrics metrics(button.font());
    // The height the text takes when it may break at any character within 46 px. That is narrower
    // than the button's 120 px, so a long caption grows downwards and the 20 px height is what
    // limits it.
    const auto height = [&](const QString& t) {
        return metrics.boundingRect(QRect(0, 0, 46, 0), Qt::TextWrapAnywhere, t).height();
    };
    EXPECT_LE(height(shown), 20);
    // One more character of the track name must no longer fit; without this check a caption cut
    // far too short would pass as well.
    EXPECT_GT(height(track.left(start.size() + 1) + QLatin1String("...")), 20)
        << "the longest start that fits";
}

} // namespace

TEST(ImageButton, ReturnInADialogsTextFieldPressesNoButton)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* field = new QLineEdit(&dialog);
    // A QPushButton inside a QDialog is auto-default, and Return in a text field would click it.
    // This button must not be, or typing Return would trigger it.
    auto* ok = new QImageButton(&dialog);
    layout->addWidget(field);
    layout->addWidget(ok);
    QSignalSpy pressed(ok, &QPushButton::clicked);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_TRUE(dialog.isVisible());

    // A dialog that wants Return to mean OK says so.
    ok->setDefault(true);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
}
