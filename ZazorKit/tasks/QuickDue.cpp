/*
 * Turns a one-tap choice into a due date by counting whole days from now and moving the result to
 * the end of that day. The weekday hint is derived from the same date, so label and stored due
 * cannot drift apart.
 */
#include "ZazorKit/tasks/QuickDue.h"

#include "ZazorKit/tasks/ItemSchedule.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Quick.h"

std::optional<QuickDue> QuickDue::fromRaw(const QString& raw)
{
    // The leading :: is needed because the member fromRaw hides the global template.
    const auto value = ::fromRaw<Case>(raw);
    return value ? std::optional<QuickDue>(*value) : std::nullopt;
}

QList<QuickDue> QuickDue::allCases()
{
    return {today, tomorrow, nextWeek};
}

QString QuickDue::rawValue() const
{
    return toRaw(m_value);
}

QString QuickDue::title() const
{
    switch (m_value) {
    case today: return L10n::Quick::today();
    case tomorrow: return L10n::Quick::tomorrow();
    case nextWeek: return L10n::Quick::nextWeek();
    }
    return {};
}

QDateTime QuickDue::date(const QDateTime& now, const Calendar& calendar) const
{
    qint64 days = 0;
    switch (m_value) {
    case today: days = 0; break;
    case tomorrow: days = 1; break;
    case nextWeek: {
        // Days until the week next begins. With first weekday 2 and today 4 it is (2 - 4 + 7) % 7
        // = 5; adding 7 keeps the remainder from going negative. A result of 0 means the week
        // begins today, so a full week is added.
        const int ahead = (calendar.firstWeekday() - calendar.weekday(now) + 7) % 7;
        days = ahead == 0 ? 7 : ahead;
        break;
    }
    }
    const QDateTime day = calendar.addingDays(days, now).value_or(now);
    return ItemSchedule::endOfToday(day, calendar);
}

QString QuickDue::weekdayHint(const QDateTime& now, const Calendar& calendar) const
{
    return L10n::Formatter().weekdayName(calendar.isoWeekday(date(now, calendar)), L10n::Formatter::Length::abbreviated);
}
