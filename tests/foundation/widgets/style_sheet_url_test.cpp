// Pictures named in style sheets, from folders whose names a style sheet could misread.
#include "foundation/widgets/resource_picture.h"
#include "support/pictures.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace ombrix::test;

// Copies a red picture into folders with awkward names, draws it as a radio button's indicator and
// counts red pixels. A path that the style sheet misreads leaves the indicator without its
// picture, so the count falls short.
TEST(StyleSheetUrl, APictureFromAnyFolderNameIsDrawn)
{
    // Between them the names hold a space, a hash, a literal percent sequence, brackets, both
    // kinds of quotes, a semicolon and braces.
    for (const QString& folder :
         {QStringLiteral("plain"), QStringLiteral("Ombrix #2"), QStringLiteral("a%20b (copy)"),
          QStringLiteral("it's \"here\"; {x}")}) {
        SCOPED_TRACE(folder.toStdString());
        const QString dir = scratchFolder() + QStringLiteral("/style/") + folder;
        QDir().mkpath(dir);
        const QString red = plainPicture(QStringLiteral("red.png"), 20, 20, Qt::red);
        const QString picture = dir + QStringLiteral("/red.png");
        // QFile::copy refuses to overwrite, so a copy left by an earlier run would fail the
        // assertion below.
        QFile::remove(picture);
        ASSERT_TRUE(QFile::copy(red, picture));

        QRadioButton radio;
        radio.setChecked(true);
        radio.setStyleSheet(
            QStringLiteral(
                "QRadioButton::indicator{width:20px;height:20px;}"
                "QRadioButton::indicator:checked{image:%1;}QRadioButton{background:white}")
                .arg(styleSheetUrl(picture)));
        radio.resize(40, 24);
        const QImage drawn = rendered(radio);
        int reds = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                reds += drawn.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
        // The full indicator is 20 by 20, or 400 pixels; half is enough to tell drawn from
        // missing.
        EXPECT_GT(reds, 200);
    }
}
