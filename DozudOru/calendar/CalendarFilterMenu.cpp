/*
 * Builds the calendar's filter submenu as a tree of MenuAction values, and the text that counts
 * the unscheduled tasks. build() lines up groups made of a heading() and several option() entries;
 * choosing an option hands its filter to the caller's callback. The check mark and the symbol are
 * fixed from `current` while building, so a changed filter needs a newly built menu.
 */
#include "DozudOru/calendar/CalendarFilterMenu.h"

#include "ZazorKit/tasks/SpaceDisplay.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Smart.h"

namespace CalendarFilterMenu {

namespace {

MenuAction option(const QString& objectName, const QString& text, const CalendarFilter& value,
                  const CalendarFilter& current, const std::function<void(const CalendarFilter&)>& choose)
{
    // The lambda holds its own copies of the callback and the filter, as the references may be
    // gone by the time the entry is chosen. Equality covers kind and identifier, so a circle and a
    // space with the same identifier are not both checked.
    return MenuAction(objectName, text, [choose, value] { choose(value); }).withChecked(value == current);
}

MenuAction heading(const QString& objectName, const QString& text)
{
    // Disabled and without a callback, the entry serves as a caption only.
    return MenuAction(objectName, text).withEnabled(false);
}

}  // namespace

MenuAction build(const CalendarFilter& current, const QList<FamilyCircle>& circles, const QList<Space>& spaces,
                 const std::function<void(const CalendarFilter&)>& choose)
{
    // Every group of choices has its heading, the first one too: the all/mine
    // picker is headed by the text of its first choice.
    QList<MenuAction> entries{heading(QStringLiteral("calendar.filter.allHeading"), L10n::Calendar::Filters::all())};
    entries.append(option(QStringLiteral("calendar.filter.all"), L10n::Calendar::Filters::all(), CalendarFilter::all(),
                          current, choose));
    entries.append(option(QStringLiteral("calendar.filter.mine"), L10n::Calendar::Filters::mine(),
                          CalendarFilter::mine(), current, choose));
    // Without circles the separator and the heading are left out as well, so no empty group
    // appears.
    if (!circles.isEmpty()) {
        entries.append(MenuAction::separatorLine());
        entries.append(heading(QStringLiteral("calendar.filter.circles"), L10n::Calendar::Settings::Feed::circles()));
        // The identifier makes each object name distinct: circle "c1" gives
        // "calendar.filter.circle.c1".
        for (const FamilyCircle& circle : circles)
            entries.append(option(QStringLiteral("calendar.filter.circle.") + circle.id, circle.name,
                                  CalendarFilter::circle(circle.id), current, choose));
    }
    // The spaces' picker is there even without spaces.
    entries.append(MenuAction::separatorLine());
    entries.append(heading(QStringLiteral("calendar.filter.spaces"), L10n::Calendar::Settings::Feed::spaces()));
    for (const Space& space : spaces)
        entries.append(option(QStringLiteral("calendar.filter.space.") + space.id, SpaceDisplay::displayName(space),
                              CalendarFilter::space(space.id), current, choose));
    // Judged by the kind alone. A filter for a circle or space that is not in the lists checks no
    // entry, yet the symbol is still filled.
    const bool narrowed = current.kind() != CalendarFilter::Kind::all;
    return MenuAction(QStringLiteral("calendar.filters"), L10n::Calendar::Filters::title())
        .withSymbol(narrowed ? QStringLiteral("line.3.horizontal.decrease.circle.fill")
                             : QStringLiteral("line.3.horizontal.decrease.circle"))
        .withSubmenu(entries);
}

QString unscheduledText(int count)
{
    // The count is written in plain digits without grouping, so 1200 stays "1200".
    return L10n::Smart::unscheduled() + QStringLiteral(" \u00B7 ") + QString::number(count);
}

}  // namespace CalendarFilterMenu
