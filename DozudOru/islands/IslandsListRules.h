#pragma once

#include "api/records/FamilyCircle.h"
#include "api/records/Item.h"
#include "api/records/Space.h"
#include "ZazorKit/tasks/GoalMath.h"
#include "api/schema/Schemas/Goal.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>

#include <optional>

class QColor;

// What the islands page decides: which islands each filter admits and what
// each island's card says. Everything is computed from the inputs each
// time; nothing is cached.
namespace IslandsListRules {

enum class Filter { all, family, shared, mine };

QString rawValue(Filter filter);
std::optional<Filter> filterFromRaw(const QString& raw);
// Every filter, in the order of the segments.
const QList<Filter>& filters();
QString filterTitle(Filter filter);

// Whether `filter` admits the island (the grid and the segment's count).
bool admits(Filter filter, const Space& space, const QList<FamilyCircle>& circles);
int count(Filter filter, const QList<Space>& spaces, const QList<FamilyCircle>& circles);
// The segment's text: its title, " · " and the count.
QString segmentText(Filter filter, const QList<Space>& spaces, const QList<FamilyCircle>& circles);

// What one card shows.
struct Card {
    std::optional<FamilyCircle> circle;
    // Not done (archived ones count), in the given order.
    QList<Item> open;
    std::optional<Item> firstOverdue;
    QList<FamilyCircleMember> activeMembers;
};
Card card(const Space& space, const QList<FamilyCircle>& circles, const QList<Item>& items, const QDateTime& now);

// The name, with " · shared" on a circle island that is not a family's.
QString title(const Space& space, const Card& card);
// How many tasks are open and, when one is late, the first late one.
QString countLine(const Card& card);
// The salmon of a late island, or white at 85 % on a calm one.
QColor countColor(const Card& card);
// The goal badge of a circle island; empty when it has none.
QString goalBadge(const Space& space, const std::optional<GoalMath::Badge>& badge);
// "+N" for the active members past the third; empty for three or fewer.
QString moreMembers(const Card& card);

}  // namespace IslandsListRules
