#include "editor/text_font.h"

namespace editor {

QFont toQFont(const TextFont& f)
{
    QFont font(f.family, f.size > 0 ? f.size : -1, f.bold ? 75 : 50, f.italic != 0);
    font.setUnderline(f.underline != 0);
    font.setStrikeOut(f.strikeout != 0);
    return font;
}

TextFont fromQFont(const QFont& font)
{
    TextFont f;
    f.family = font.family();
    f.bold = font.weight() > 57 ? 1 : 0;
    f.size = font.pointSize();
    f.italic = font.style() != QFont::StyleNormal ? 1 : 0;
    f.underline = font.underline() ? 1 : 0;
    f.strikeout = font.strikeOut() ? 1 : 0;
    return f;
}

} // namespace editor
