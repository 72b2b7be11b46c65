#include "editor/text_font.h"

#include "foundation/desktop/interface_fonts.h"

#include <QFontDialog>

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
    // Every widget font, the dialog's answer too, is sized in pixels by the interface's
    // font policy, where it has no point size at all.
    f.size = desktop::pointsOf(font);
    f.italic = font.style() != QFont::StyleNormal ? 1 : 0;
    f.underline = font.underline() ? 1 : 0;
    f.strikeout = font.strikeOut() ? 1 : 0;
    return f;
}

bool chooseFont(TextFont& f, QWidget* parent)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, toQFont(f), parent, QString());
    if (ok)
        f = fromQFont(chosen);
    return ok;
}

} // namespace editor
