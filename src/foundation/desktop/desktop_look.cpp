#include "foundation/desktop/desktop_look.h"

#include "foundation/desktop/interface_fonts.h"
#include "foundation/desktop/interface_palette.h"

#include <QApplication>
#include <QStyleFactory>

namespace desktop {

void applyDesktopLook(QApplication& app)
{
    // Fusion draws the few platform controls (scroll bars, combo boxes, line edits)
    // the same on every desktop, and follows the palette.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    QApplication::setPalette(interfacePalette());
    installFontSubstitutes();
    QApplication::setFont(interfaceFont());
    app.installEventFilter(new PixelFontPolicy(&app));
}

} // namespace desktop
