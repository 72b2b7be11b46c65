/*
 * Builds the checkable entries and remembers the ticked key and direction beside them. Choosing an
 * entry only runs the callback given to connectEntries; the owner then calls tickKey or
 * tickDirection to bring the marks into line. No action group ties the entries together, so those
 * two methods are what keeps a single key and a single direction ticked.
 */
#include "library/sort_menu.h"

#include "foundation/desktop/colours.h"
#include "foundation/widgets/resource_picture.h"

namespace {

QAction* entry(QMenu* menu, const QString& text, const QString& picture)
{
    QAction* action = menu->addAction(QIcon(resourcePixmap(picture)), text);
    action->setCheckable(true);
    action->setIconVisibleInMenu(false);
    return action;
}

void tick(QAction* action, bool on)
{
    // A click toggles a checkable action by itself, so choosing the entry already ticked would
    // clear it; setting both the check and the icon puts the mark back.
    action->setChecked(on);
    action->setIconVisibleInMenu(on);
}

} // namespace

LibrarySortMenu::LibrarySortMenu(QWidget* parent)
    : QMenu(parent)
{
    setTitle(tr("Sort"));
    const char* const names[] = {"Name", "Date", "Type", "Size", "Length"};
    // The index is cast to SortKey in tickKey and connectEntries, so the names have to stand in
    // the order of its enumerators.
    for (size_t k = 0; k < m_keys.size(); ++k)
        m_keys[k] = entry(this, tr(names[k]), QStringLiteral("/images/icon_yes.png"));
    addSeparator();
    m_up = entry(this, tr("Ascending"), QStringLiteral("/images/icon_point.png"));
    m_down = entry(this, tr("Descending"), QStringLiteral("/images/icon_point.png"));
    // Ascending is marked from the start, while no key is: tickedKey() stays empty until the first
    // tickKey().
    tickDirection(true);
    setStyleSheet(darkStyle(20) + QStringLiteral("QMenu::indicator:non-exclusive:checked{image:") +
                  styleSheetUrl(resourceFile(QStringLiteral("/images/icon_yes.png"))) +
                  QStringLiteral("}"));
}

void LibrarySortMenu::tickKey(SortKey key)
{
    m_key = key;
    for (size_t k = 0; k < m_keys.size(); ++k)
        tick(m_keys[k], static_cast<SortKey>(k) == key);
}

void LibrarySortMenu::tickDirection(bool ascending)
{
    m_ascending = ascending;
    tick(m_up, ascending);
    tick(m_down, !ascending);
}

QString LibrarySortMenu::darkStyle(int padding)
{
    // The window frame's colours, the choice under the mouse in the accent.
    using namespace ombrix::colours;
    // arg() fills the lowest placeholder left, so the padding takes %1 and the four colour names
    // then take %2 to %5 in order.
    return QStringLiteral("QMenu{background-color:%2;margin:1px;border:1px solid %3;}"
                          "QMenu:item{color:%4;font-weight:0px;margin:1px;height:20px;"
                          "width:130px;padding-left:%1px;}QMenu:item:selected{"
                          "background-color:%5;}")
        .arg(padding)
        .arg(night.name(), plum.name(), white.name(), accent.name());
}

void LibrarySortMenu::connectEntries(QObject* receiver, const std::function<void(SortKey)>& sortBy,
                                     const std::function<void(bool)>& direct)
{
    // Each connection keeps its own copy of the callback and of k, so nothing refers to this
    // call's arguments afterwards.
    for (size_t k = 0; k < m_keys.size(); ++k)
        connect(m_keys[k], &QAction::triggered, receiver,
                [sortBy, k] { sortBy(static_cast<SortKey>(k)); });
    connect(m_up, &QAction::triggered, receiver, [direct] { direct(true); });
    connect(m_down, &QAction::triggered, receiver, [direct] { direct(false); });
}
