/*
 * Asks the desktop's font helper for normal-weight Tahoma in pixels.
 */
#include "foundation/widgets/caption_font.h"

#include "foundation/desktop/interface_fonts.h"

QFont captionFont(int pixelSize)
{
    return desktop::pixelFont(pixelSize, QFont::Normal, QStringLiteral("Tahoma"));
}
