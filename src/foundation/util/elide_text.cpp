#include "foundation/util/elide_text.h"

#include <QFontMetrics>

namespace {

const QString ellipsis = QStringLiteral("...");

} // namespace

QString elideToFit(const QString& text, const std::function<bool(const QString&)>& fits)
{
    if (fits(text))
        return text;
    // A longer start never takes less room than a shorter one, so the longest start
    // that fits is found by halving.
    int fitting = 0;
    int tooLong = text.size();
    while (tooLong - fitting > 1) {
        const int middle = fitting + (tooLong - fitting) / 2;
        if (fits(text.left(middle) + ellipsis))
            fitting = middle;
        else
            tooLong = middle;
    }
    return text.left(fitting) + ellipsis;
}

int wrappedHeight(const QString& text, const QFont& font, int width)
{
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, width, 0), Qt::TextWrapAnywhere, text)
        .height();
}

QString elideToBox(const QString& text, const QFont& font, int width, int height)
{
    return elideToFit(text, [&](const QString& candidate) {
        return wrappedHeight(candidate, font, width) <= height;
    });
}
