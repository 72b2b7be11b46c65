// Fonts: points become pixels, Roboto stands in for missing families, 13 px by default.
#include "foundation/desktop/desktop_look.h"
#include "foundation/desktop/interface_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

// The look belongs to the whole application, while the tests may run singly or in any order. So
// each test calls this first, and the flag keeps the look from being applied twice. It needs an
// existing QApplication.
void applyOnce()
{
    static bool done = false;
    if (!done)
        desktop::applyDesktopLook(*qApp);
    done = true;
}

} // namespace

TEST(InterfaceFonts, WidgetFontsArePixelsAndRobotoStandsIn)
{
    applyOnce();
    QWidget window;
    auto* plain = new QLabel(QStringLiteral("plain"), &window);
    auto* tahoma = new QLabel(QStringLiteral("tahoma"), &window);
    tahoma->setFont(QFont(QStringLiteral("Tahoma"), 12));
    auto* simsun = new QLabel(QStringLiteral("simsun"), &window);
    simsun->setFont(QFont(QStringLiteral("宋体")));
    window.show();

    EXPECT_EQ(plain->font().pixelSize(), 13);
    // QFontInfo tells which family is really used, while font().family() only returns the one that
    // was asked for.
    EXPECT_EQ(QFontInfo(plain->font()).family(), QStringLiteral("Roboto"));
    EXPECT_EQ(tahoma->font().pixelSize(), 12) << "12 points read as 12 pixels";
    EXPECT_EQ(QFontInfo(tahoma->font()).family(), QStringLiteral("Roboto"));
    EXPECT_EQ(QFontInfo(simsun->font()).family(), QStringLiteral("Roboto"));

    // A font given after the widget is up is adjusted too, and a family that is
    // installed stays.
    const QString installed = QFontDatabase().families().contains(QStringLiteral("DejaVu Sans"))
                                  ? QStringLiteral("DejaVu Sans")
                                  : QStringLiteral("Roboto");
    plain->setFont(QFont(installed, 9));
    EXPECT_EQ(plain->font().pixelSize(), 9);
    EXPECT_EQ(plain->font().family(), installed);
}

TEST(InterfaceFonts, PaintedTextInAMissingFamilyUsesRoboto)
{
    applyOnce();
    QPixmap canvas(50, 20);
    // Declared after the pixmap, so it is destroyed first; a painter must not outlive its device.
    QPainter p(&canvas);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    p.setFont(font);
    EXPECT_EQ(p.fontInfo().family(), QStringLiteral("Roboto"));
    // Read from the QFont itself, so pixelFont() has to put the replacement name in and can't
    // leave it to font matching.
    EXPECT_EQ(desktop::pixelFont(11, QFont::Bold, QStringLiteral("Tahoma")).family(),
              QStringLiteral("Roboto"));
}

TEST(InterfaceFonts, PaletteHoldsOnAnyTheme)
{
    applyOnce();
    // What a dark desktop theme would do to a widget that keeps the default palette.
    QLabel label(QStringLiteral("text"));
    label.show();
    const QPalette p = label.palette();
    EXPECT_EQ(p.color(QPalette::WindowText), QColor(0x26, 0x37, 0x3c));
    EXPECT_EQ(p.color(QPalette::Window), QColor(0xf6, 0xf6, 0xf9));
    // Only the difference is required, so that disabled text can be told from active text whatever
    // the two shades are.
    EXPECT_NE(p.color(QPalette::Disabled, QPalette::Text),
              p.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(QApplication::style()->objectName().toLower(), QStringLiteral("fusion"));
}
