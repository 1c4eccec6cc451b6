#pragma once

#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "design-system/ui/MenuAction.h"

#include <functional>
#include <optional>

class QToolButton;
class QWidget;

// What the entries of an island's menu do; an absent action hides its entry.
struct IslandMenuActions {
    std::function<void(const Space&)> customize;
    std::function<void(const Space&)> rename;
    std::function<void(const FamilyCircle&)> people;
    std::function<void(const Space&)> archive;
};

// The actions on one island, offered where the user may take them: as a
// context menu, or behind a round "more" button laid over a card. A user
// who may not change the island reads a note instead of the changing
// entries.
class IslandMenu {
public:
    IslandMenu(Space space, QList<FamilyCircle> circles, std::optional<QString> me, IslandMenuActions actions);

    // The entries, in order; object names "island.customize",
    // "island.rename", "island.people", "island.archive" and "island.note".
    QList<MenuAction> entries() const;

    // The round three-dot button opening the menu ("island.more").
    QToolButton* moreButton(QWidget* parent) const;

private:
    Space space_;
    QList<FamilyCircle> circles_;
    std::optional<QString> me_;
    IslandMenuActions actions_;
};
