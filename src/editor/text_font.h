// The font of a text record as the font dialog takes it, and back: a weight above 57
// counts as bold.
#pragma once

#include <QFont>

namespace editor {

struct TextFont
{
    QString family;
    int size = 0;
    int bold = 0, italic = 0, underline = 0, strikeout = 0;
};

QFont toQFont(const TextFont& f);
TextFont fromQFont(const QFont& font);

} // namespace editor
