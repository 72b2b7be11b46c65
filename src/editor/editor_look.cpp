/*
 * Gives the editor's panels their common look: picture buttons, dark menus and white labels, built
 * on the shared widget and colour helpers.
 */
#include "editor/editor_look.h"

#include "foundation/desktop/colours.h"
#include "foundation/widgets/form_label.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"

#include <QMenu>

namespace editor {

QString picture(const QString& resourcePath)
{
    return resourceFile(resourcePath);
}

// Only moves the button and sets no size here. The parent owns it, and an empty toolTip leaves the
// tip unset.
QImageButton* pictureButton(QWidget* parent, const char* objectName, const QString& resourcePath,
                            int x, int y, const QString& toolTip)
{
    auto* b = new QImageButton(parent);
    b->setObjectName(QLatin1String(objectName));
    b->setBtnImage(picture(resourcePath));
    b->move(x, y);
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    return b;
}

void styleMenu(QMenu* menu)
{
    // The editor's dark colours, the choice under the mouse in the accent.
    using namespace ombrix::colours;
    // The colours fill %1 to %4 in argument order, so a new placeholder needs its argument at the
    // matching place.
    menu->setStyleSheet(
        QStringLiteral("QMenu{background-color:%1;border:1px solid %2;}QMenu:item{color:%3;"
                       "font-size:11px;margin:1px;height:18px;width:162px;padding-left:6px;}"
                       "QMenu:item:selected{background-color:%4;}")
            .arg(night.name(), mix(plum, white, 0.15).name(), white.name(), accent.name()));
}

// Callers choose only the text size; both colours are fixed here.
void whiteLabel(QLabel* label, int pixelSize)
{
    styleLabel(label, pixelSize, Qt::white, QColor(127, 127, 127));
}

} // namespace editor
