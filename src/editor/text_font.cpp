#include "editor/text_font.h"

#include "foundation/desktop/interface_fonts.h"

#include <QFontDialog>
#include <QFontInfo>

namespace editor {
namespace {

// A record that names no face is drawn in the engine's face, the system's sans-serif
// one: the dialog starts from that face, so that its OK leaves the text as it was.
QString faceOf(const QString& family)
{
    if (!family.isEmpty())
        return family;
    return QFontInfo(QFont(QStringLiteral("sans-serif"))).family();
}

} // namespace

QFont toQFont(const TextFont& f)
{
    QFont font(faceOf(f.family), f.size > 0 ? f.size : -1, f.bold ? 75 : 50, f.italic != 0);
    font.setUnderline(f.underline != 0);
    font.setStrikeOut(f.strikeout != 0);
    // The dialog picks its style by name: a face whose upright style is not called
    // "Normal" (the sans-serif face's "Book") would otherwise come back slanted.
    font.setStyleName(QFontInfo(font).styleName());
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
