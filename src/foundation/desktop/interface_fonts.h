// Fonts for every widget: sizes in pixels, Roboto where a form names a missing family.
#pragma once

#include <QFont>
#include <QObject>

namespace desktop {

// The default face and size of the interface: Roboto, 13 px.
QFont interfaceFont();

// A face of the interface at `pixelSize`; `family` is used when it is installed and
// Roboto stands in for it otherwise.
QFont pixelFont(int pixelSize, int weight = QFont::Normal,
                const QString& family = QStringLiteral("Roboto"));

// The size of `font` in points, as a record of a chosen font keeps it: its point size
// where it has one, else its pixel size, which the policy below counts one to a point;
// 0 when it has neither.
int pointsOf(const QFont& font);

// Makes Roboto stand in for the families that the forms name (Tahoma, SimSun, ...)
// wherever they are missing, also for texts that widgets paint themselves.
void installFontSubstitutes();

// The forms give sizes in points and assume one point is one pixel. Installed on the
// application, this turns every widget font given in points into the same number of
// pixels, and a family that is not installed into Roboto, when the widget is
// polished and whenever its font changes.
class PixelFontPolicy : public QObject
{
public:
    using QObject::QObject;

    // The font that `font` becomes: points read as pixels, a missing family replaced.
    static QFont adjusted(const QFont& font);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace desktop
