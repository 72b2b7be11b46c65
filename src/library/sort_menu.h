// The Sort menu of the library: the keys Name, Date, Type, Size and Length, then
// Ascending and Descending, each ticked entry showing its mark. The page and each
// view have one; each entry runs its owner's slot, which ticks and sorts.
#pragma once

#include "library/tile_sort.h"

#include <QAction>
#include <QMenu>

#include <array>
#include <functional>
#include <optional>

class LibrarySortMenu : public QMenu
{
    Q_OBJECT

public:
    explicit LibrarySortMenu(QWidget* parent = nullptr);

    // Ticks `key` alone among the keys.
    void tickKey(SortKey key);
    // Ticks Ascending or Descending.
    void tickDirection(bool ascending);

    std::optional<SortKey> tickedKey() const { return m_key; }
    bool ascending() const { return m_ascending; }
    QAction* keyAction(SortKey key) const { return m_keys[static_cast<size_t>(key)]; }
    QAction* directionAction(bool ascending) const { return ascending ? m_up : m_down; }

    // The style of every dark menu of the library, with `padding` pixels before an
    // entry's text.
    static QString darkStyle(int padding);

    // Connects the entries: a key runs `sortBy` with it, Ascending and Descending run
    // `direct` with true and false; neither runs once `receiver` has gone.
    void connectEntries(QObject* receiver, const std::function<void(SortKey)>& sortBy,
                        const std::function<void(bool)>& direct);

private:
    std::array<QAction*, 5> m_keys{};
    QAction* m_up = nullptr;
    QAction* m_down = nullptr;
    std::optional<SortKey> m_key;
    bool m_ascending = true;
};
