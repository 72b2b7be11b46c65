/*
 * Gives the interface its fonts by one rule: sizes count in pixels and a family that is not
 * installed becomes Roboto. Code that builds a font itself calls pixelFont, while PixelFontPolicy
 * corrects widget fonts as events pass through it. Substitutions cover fonts that reach painting
 * without either. All of them decide through isInstalled, which remembers its answers.
 */
#include "foundation/desktop/interface_fonts.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHash>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

const QString kFace = QStringLiteral("Roboto");

// The answer for a family is kept for the life of the process, so a font added to the application
// must be there before its family is first asked about.
bool isInstalled(const QString& family)
{
    static QHash<QString, bool> known;
    const auto it = known.constFind(family);
    if (it != known.constEnd())
        return it.value();
    const bool installed = QFontDatabase().families().contains(family, Qt::CaseInsensitive);
    known.insert(family, installed);
    return installed;
}

} // namespace

QFont interfaceFont()
{
    return pixelFont(13);
}

QFont pixelFont(int pixelSize, int weight, const QString& family)
{
    QFont font(isInstalled(family) ? family : kFace);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

int pointsOf(const QFont& font)
{
    // A font sized in pixels reports a point size of -1, and one sized in points a pixel size of
    // -1.
    if (font.pointSizeF() > 0)
        return static_cast<int>(std::lround(font.pointSizeF()));
    return std::max(0, font.pixelSize());
}

void installFontSubstitutes()
{
    // Families of the forms and of painted captions, and the usual desktop faces that
    // a form may name.
    const QStringList named = {
        QStringLiteral("Tahoma"),        QStringLiteral("宋体"),
        QStringLiteral("SimSun"),        QStringLiteral("Arial"),
        QStringLiteral("Helvetica"),     QStringLiteral("Helvetica Neue"),
        QStringLiteral("Lucida Grande"), QStringLiteral("Microsoft YaHei"),
    };
    for (const QString& family : named) {
        if (!isInstalled(family))
            QFont::insertSubstitution(family, kFace);
    }
}

// 8.25 pt becomes 8 px. Applying this to its own result changes nothing, because setting a pixel
// size clears the point size; eventFilter depends on that to stop after one correction.
QFont PixelFontPolicy::adjusted(const QFont& font)
{
    QFont result = font;
    if (font.pointSizeF() > 0)
        result.setPixelSize(static_cast<int>(std::lround(font.pointSizeF())));
    if (!isInstalled(font.family()))
        result.setFamily(kFace);
    return result;
}

bool PixelFontPolicy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange) {
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Only fonts that the widget was given: inherited ones are already adjusted.
            if (widget->testAttribute(Qt::WA_SetFont)) {
                const QFont font = widget->font();
                const QFont wanted = adjusted(font);
                if (wanted != font)
                    widget->setFont(wanted); // sends FontChange again, which then finds nothing
            }
        }
    }
    // The base class returns false, so the widget still receives the event.
    return QObject::eventFilter(watched, event);
}

} // namespace desktop
