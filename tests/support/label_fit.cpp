/*
 * Compares the size a shown label asks for with the size it has, and adds a line of text for one
 * that falls short in width or height.
 */
#include "support/label_fit.h"

#include <QLabel>

namespace ombrix::test {
namespace {

void check(const QLabel* label, QStringList& clipped)
{
    if (!label->isVisibleTo(label->window()) || label->text().isEmpty())
        return;
    QSize needed = label->sizeHint();
    // At the label's own width only the height can fall short, so a wrapped text is reported for
    // missing lines, never for width.
    if (label->wordWrap())
        needed = QSize(label->width(), label->heightForWidth(label->width()));
    // A single line needs at least the font's line height.
    needed.setHeight(std::max(needed.height(), label->fontMetrics().height()));
    if (needed.width() > label->width() || needed.height() > label->height())
        clipped << QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
                       .arg(label->objectName(), label->text())
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(label->width())
                       .arg(label->height());
}

} // namespace

QStringList clippedLabels(const QWidget* root)
{
    QStringList clipped;
    // findChildren looks only below `root`, so a root that is itself a label is checked here.
    if (const auto* self = qobject_cast<const QLabel*>(root))
        check(self, clipped);
    for (const QLabel* label : root->findChildren<QLabel*>())
        check(label, clipped);
    return clipped;
}

} // namespace ombrix::test
