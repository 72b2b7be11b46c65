// The Sort menu of the library: the keys Name, Date, Type, Size and Length, then
// Ascending and Descending, each ticked entry showing its mark. The page and each
// view have one; each entry runs its owner's slot, which ticks and sorts.
#pragma once

#include "library/tile_sort.h"

#include <QAction>
#include <QMenu>

#include <array>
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

    // Connects the entries, in menu order (Name, Date, Type, Size, Length, Ascending,
    // Descending), to `receiver`'s slots.
    template <typename Receiver> using Slot = void (Receiver::*)();
    template <typename Receiver>
    void connectEntries(Receiver* receiver, const std::array<Slot<Receiver>, 7>& targets)
    {
        for (size_t k = 0; k < m_keys.size(); ++k)
            connect(m_keys[k], &QAction::triggered, receiver, targets[k]);
        connect(m_up, &QAction::triggered, receiver, targets[5]);
        connect(m_down, &QAction::triggered, receiver, targets[6]);
    }

private:
    std::array<QAction*, 5> m_keys{};
    QAction* m_up = nullptr;
    QAction* m_down = nullptr;
    std::optional<SortKey> m_key;
    bool m_ascending = true;
};
