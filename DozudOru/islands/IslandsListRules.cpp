/*
 * Turns islands, circles and items into the texts, counts and colours of the islands page. The
 * filter functions share one test, admits(), so a segment's number agrees with the cards that pass
 * the same filter. card() gathers the facts of one island first; title(), countLine(),
 * countColor() and moreMembers() then read that Card and do not search the lists again. The
 * current time is a parameter, so the same inputs give the same answer.
 */
#include "DozudOru/islands/IslandsListRules.h"

#include "ZazorKit/tasks/GoalMath.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "l10n/generated/Goals.h"
#include "l10n/generated/Islands.h"

#include <QtGui/QColor>

#include <algorithm>

namespace IslandsListRules {

namespace islands_list_rules {

const QString separator = QStringLiteral(" · ");

bool ownedByCircle(const Space& space)
{
    return space.owner.kind == QLatin1String("circle");
}

std::optional<FamilyCircle> circleOf(const Space& space, const QList<FamilyCircle>& circles)
{
    // An island of another owner kind gets no circle, even if its owner id equals a circle's id.
    if (!ownedByCircle(space))
        return std::nullopt;
    for (const FamilyCircle& circle : circles)
        if (circle.id == space.owner.id)
            return circle;
    // A circle missing from the list gives the same empty result as an island without a circle, so
    // callers that must tell them apart also ask ownedByCircle().
    return std::nullopt;
}

bool isFamily(const std::optional<FamilyCircle>& circle)
{
    return circle && circle->kind == QLatin1String("family");
}

}  // namespace islands_list_rules

using islands_list_rules::circleOf;
using islands_list_rules::isFamily;
using islands_list_rules::ownedByCircle;
using islands_list_rules::separator;

QString rawValue(Filter filter)
{
    switch (filter) {
    case Filter::all: return QStringLiteral("all");
    case Filter::family: return QStringLiteral("family");
    case Filter::shared: return QStringLiteral("shared");
    case Filter::mine: return QStringLiteral("mine");
    }
    return {};
}

std::optional<Filter> filterFromRaw(const QString& raw)
{
    // Searching through rawValue() keeps both directions in step. Text that matches no filter, the
    // empty string included, gives nullopt.
    for (Filter filter : filters())
        if (rawValue(filter) == raw)
            return filter;
    return std::nullopt;
}

const QList<Filter>& filters()
{
    // The order matters beyond looks: the view pairs its segments with this list by index.
    static const QList<Filter> all{Filter::all, Filter::family, Filter::shared, Filter::mine};
    return all;
}

QString filterTitle(Filter filter)
{
    switch (filter) {
    case Filter::all: return L10n::Islands::List::all();
    case Filter::family: return L10n::Islands::List::family();
    case Filter::shared: return L10n::Islands::List::shared();
    case Filter::mine: return L10n::Islands::List::mine();
    }
    return {};
}

bool admits(Filter filter, const Space& space, const QList<FamilyCircle>& circles)
{
    switch (filter) {
    case Filter::all: return true;
    // Family and shared split the circle islands in two with no overlap. If the circle is not in
    // the list, isFamily() is false and the island falls under shared. An owner kind other than
    // circle or user shows only under all.
    case Filter::family: return ownedByCircle(space) && isFamily(circleOf(space, circles));
    case Filter::shared: return ownedByCircle(space) && !isFamily(circleOf(space, circles));
    case Filter::mine: return space.owner.kind == QLatin1String("user");
    }
    return false;
}

int count(Filter filter, const QList<Space>& spaces, const QList<FamilyCircle>& circles)
{
    return int(std::count_if(spaces.begin(), spaces.end(),
                             [&](const Space& space) { return admits(filter, space, circles); }));
}

QString segmentText(Filter filter, const QList<Space>& spaces, const QList<FamilyCircle>& circles)
{
    return filterTitle(filter) + separator + QString::number(count(filter, spaces, circles));
}

Card card(const Space& space, const QList<FamilyCircle>& circles, const QList<Item>& items, const QDateTime& now)
{
    Card card;
    card.circle = circleOf(space, circles);
    for (const Item& item : items) {
        if (item.spaceId != space.id || item.isDone())
            continue;
        card.open.append(item);
        // The first late item in list order wins, not the one due earliest: with now at 10:00 and
        // items due 9:00 then 8:00, the 9:00 one is kept. An item due exactly at now is not late
        // yet.
        if (!card.firstOverdue && item.dueAt && *item.dueAt < now)
            card.firstOverdue = item;
    }
    if (card.circle)
        for (const FamilyCircleMember& member : card.circle->members)
            if (member.isActive())
                card.activeMembers.append(member);
    return card;
}

QString title(const Space& space, const Card& card)
{
    const QString name = SpaceDisplay::displayName(space);
    // Uses the circle already found in `card`, so `card` must have been made for this same island.
    if (ownedByCircle(space) && !isFamily(card.circle))
        return name + separator + L10n::Islands::List::sharedOne();
    return name;
}

QString countLine(const Card& card)
{
    const auto n = qint64(card.open.size());
    if (!card.firstOverdue)
        return L10n::Islands::List::calm(n);
    return L10n::Islands::List::overdue({n, card.firstOverdue->title});
}

QColor countColor(const Card& card)
{
    if (card.firstOverdue)
        return QColor::fromRgbF(1.0f, 0.71f, 0.65f);
    return QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.85f);
}

QString goalBadge(const Space& space, const std::optional<GoalMath::Badge>& badge)
{
    // A badge passed in for an island that no circle owns is dropped.
    if (!ownedByCircle(space) || !badge)
        return {};
    // A badge without a title still shows its progress, in a wording that carries the two numbers
    // alone.
    if (badge->title)
        return L10n::Goals::badge({*badge->title, badge->done, badge->total});
    return L10n::Goals::badgeHidden({badge->done, badge->total});
}

QString moreMembers(const Card& card)
{
    // The size is signed, so two members give -1 and an empty text instead of a huge number; five
    // members give "+2".
    const auto extra = card.activeMembers.size() - 3;
    return extra > 0 ? QStringLiteral("+") + QString::number(extra) : QString();
}

}  // namespace IslandsListRules
