/*
 * Builds one palette from the shared interface colours by filling the same roles for the active,
 * inactive and disabled groups. Active and inactive come out alike, so a window keeps its look
 * when it loses focus; disabled differs in text, base and highlight.
 */
#include "foundation/desktop/interface_palette.h"

#include "foundation/desktop/colours.h"

namespace desktop {

QPalette interfacePalette()
{
    using namespace ombrix::colours;
    QPalette p;
    // Qt stores colours per group, so a role added outside this loop could leave a group with its
    // default colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? muted : ink;
        p.setColor(group, QPalette::Window, paper);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, disabled ? paper : white);
        p.setColor(group, QPalette::AlternateBase, paper);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, white);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::BrightText, white);
        p.setColor(group, QPalette::Light, white);
        p.setColor(group, QPalette::Midlight, mix(white, line, 0.5));
        p.setColor(group, QPalette::Mid, line);
        p.setColor(group, QPalette::Dark, muted);
        p.setColor(group, QPalette::Shadow, mix(ink, night, 0.5));
        // A disabled selection takes the line colour, so that it does not stand out like a live
        // one.
        p.setColor(group, QPalette::Highlight, disabled ? line : accent);
        p.setColor(group, QPalette::HighlightedText, white);
        p.setColor(group, QPalette::ToolTipBase, white);
        // Tooltip text stays ink in the disabled group too.
        p.setColor(group, QPalette::ToolTipText, ink);
        p.setColor(group, QPalette::Link, accent);
        p.setColor(group, QPalette::LinkVisited, mix(accent, night, 0.3));
        p.setColor(group, QPalette::PlaceholderText, muted);
    }
    return p;
}

} // namespace desktop
