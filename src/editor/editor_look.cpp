#include "editor/editor_look.h"

#include "foundation/widgets/form_label.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"

#include <QMenu>

namespace editor {

QString picture(const QString& resourcePath)
{
    return resourceFile(resourcePath);
}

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
    menu->setStyleSheet(QStringLiteral(
        "QMenu{background-color:rgb(53,55,61);}QMenu:item{color:rgb(255,255,255);font-size:"
        "11px; margin:1px;height:18px;width:162px;}QMenu:item:selected{background-color:rgb("
        "51,153,255);}"));
}

void whiteLabel(QLabel* label, int pixelSize)
{
    styleLabel(label, pixelSize, Qt::white, QColor(127, 127, 127));
}

} // namespace editor
