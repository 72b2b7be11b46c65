// The font of a text record as the font dialog takes it, and back: a weight above 57
// counts as bold.
#pragma once

#include <QFont>

class QWidget;

namespace editor {

struct TextFont
{
    QString family;
    int size = 0;
    int bold = 0, italic = 0, underline = 0, strikeout = 0;
};

QFont toQFont(const TextFont& f);
TextFont fromQFont(const QFont& font);

// Asks for a font with the font dialog, starting from `f`; false when cancelled.
bool chooseFont(TextFont& f, QWidget* parent);

// The font fields of a text record.
template <typename Record> TextFont textFont(const Record& r)
{
    return {r.font, r.font_size, r.bold, r.italic, r.underline, r.strikeout};
}

template <typename Record> void setTextFont(Record& r, const TextFont& f)
{
    r.font = f.family;
    r.font_size = f.size;
    r.bold = f.bold;
    r.italic = f.italic;
    r.underline = f.underline;
    r.strikeout = f.strikeout;
}

} // namespace editor
