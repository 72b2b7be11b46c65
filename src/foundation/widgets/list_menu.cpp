#include "foundation/widgets/list_menu.h"

#include "foundation/desktop/colours.h"

#include <QMenu>

QMenu* makeListMenu(QWidget* parent)
{
    using namespace ombrix::colours;
    auto* menu = new QMenu(parent);
    // The disabled rule comes after the plain one: the later rule of two that match
    // an entry is the one that colours it.
    menu->setStyleSheet(
        QStringLiteral("QMenu{background-color:%1;margin:1px;border:1px solid %2;}"
                       "QMenu::item{color:%3;margin:1px;height:25px;width:179px;padding-left:5px;}"
                       "QMenu::item:disabled{color:%4;}"
                       "QMenu::item:selected{background-color:%5;}"
                       "QMenu::item:disabled:selected{background-color:transparent;}"
                       "QMenu::separator{height:1px;background:%2;margin:2px 4px;}")
            .arg(white.name(), line.name(), ink.name(), mix(muted, white, 0.45).name(),
                 selection.name()));
    return menu;
}
