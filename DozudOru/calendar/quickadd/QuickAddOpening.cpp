/*
 * Three factories fill the same opening value for different starting points: a timeline request, a
 * given time window, or the present moment. Fields a factory does not set keep their defaults.
 */
#include "DozudOru/calendar/quickadd/QuickAddOpening.h"

// The request is read at once, so it must not be null, and its pointer stays in the opening as the
// timeline draft.
QuickAddOpening QuickAddOpening::forRequest(CalendarQuickAddRequest* request, QList<Space> spaces,
                                            std::optional<QString> preferredSpace)
{
    QuickAddOpening opening;
    opening.day = request->day();
    opening.spaces = std::move(spaces);
    opening.preferredSpace = std::move(preferredSpace);
    opening.initialStart = request->start();
    opening.timelineDraft = request;
    return opening;
}

QuickAddOpening QuickAddOpening::forWindow(const QDateTime& start, const QDateTime& end, QList<Space> spaces,
                                           const QString& circleId, QList<Assignee> people,
                                           std::optional<QString> fallbackSpace)
{
    QuickAddOpening opening;
    opening.day = start;
    opening.initialStart = start;
    opening.initialEnd = end;
    opening.initialType = ItemType::event;
    opening.initialAssignees = std::move(people);
    opening.preferredSpace = std::move(fallbackSpace);
    // The first space owned by the given circle replaces the fallback; without a match the
    // fallback stays. The search must come before the list is moved into the opening, which leaves
    // nothing to rely on in spaces.
    for (const Space& space : spaces) {
        if (space.owner.kind == QLatin1String("circle") && space.owner.id == circleId) {
            opening.preferredSpace = space.id;
            break;
        }
    }
    opening.spaces = std::move(spaces);
    return opening;
}

QuickAddOpening QuickAddOpening::forNow(const QDateTime& now, QList<Space> spaces,
                                        std::optional<QString> preferredSpace)
{
    QuickAddOpening opening;
    opening.day = now;
    opening.spaces = std::move(spaces);
    opening.preferredSpace = std::move(preferredSpace);
    // Only this factory turns scheduling off at the start; the day is still set to now.
    opening.initiallyScheduled = false;
    return opening;
}
