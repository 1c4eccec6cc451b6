/*
 * Builds the localized lines for goal cards and goal tasks by looking ids up in the caller's
 * circles and filling the results into translated templates. meta() stacks owner() and dueDate()
 * into one joined line, while title(), owner() and stepOf() take people's names from name().
 * Nothing is kept between calls, so a text reflects just the circles passed in.
 */
#include "ZazorKit/goals/GoalText.h"

#include "l10n/engine/Formatter.h"
#include "l10n/generated/Goals.h"

using Components::Schemas::Goal;

QString GoalText::name(const QString& userId, const QList<FamilyCircle>& circles)
{
    // The first match ends the search even without an alias or name, so a fuller record of the
    // same person in a later circle is not consulted.
    for (const FamilyCircle& circle : circles)
        for (const FamilyCircleMember& member : circle.members)
            if (member.userId == userId)
                return member.alias.value_or(member.name.value_or(unknown));
    return unknown;
}

QString GoalText::title(const Goal& goal, const QList<FamilyCircle>& circles)
{
    if (goal.title)
        return *goal.title;
    return L10n::Goals::hiddenTitle(name(goal.ownerId, circles));
}

QString GoalText::owner(const Goal& goal, const QList<FamilyCircle>& circles)
{
    // Tested before the circle, so a helper on a circle's goal reads the owner's name, not the
    // circle's.
    if (goal.viewer == Goal::ViewerPayload::helper)
        return L10n::Goals::Owner::helping(name(goal.ownerId, circles));
    if (!goal.circleId)
        return L10n::Goals::Owner::mine();
    for (const FamilyCircle& circle : circles)
        if (circle.id == *goal.circleId)
            return L10n::Goals::Owner::shared(circle.name);
    return L10n::Goals::Owner::shared(unknown);
}

QString GoalText::dueDate(const QDateTime& due)
{
    return L10n::Formatter().dayMonth(due, L10n::Formatter::Length::abbreviated);
}

QString GoalText::meta(const Goal& goal, const QList<FamilyCircle>& circles)
{
    QStringList parts{owner(goal, circles)};
    if (goal.progress)
        parts.append(L10n::Goals::progress({QString::number(goal.progress->done), QString::number(goal.progress->total)}));
    if (goal.dueAt)
        parts.append(L10n::Goals::due(dueDate(*goal.dueAt)));
    if (goal.status == Goal::StatusPayload::archived)
        parts.append(L10n::Goals::archived());
    else if (goal.status == Goal::StatusPayload::reached)
        parts.append(L10n::Goals::reached());
    return parts.join(separator);
}

QString GoalText::stepOf(const Goal& goal, const QList<FamilyCircle>& circles)
{
    const QString owner = name(goal.ownerId, circles);
    // This test must stay first, because both later returns dereference the title.
    if (!goal.title)
        return L10n::Goals::stepOfHidden(owner);
    if (goal.viewer == Goal::ViewerPayload::helper)
        return L10n::Goals::stepOf({owner, *goal.title});
    return L10n::Goals::stepOfMine(*goal.title);
}
