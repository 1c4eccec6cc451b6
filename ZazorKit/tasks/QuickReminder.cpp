/*
 * Turns a one-tap reminder into a moment in two stages: the first overload works from the clock
 * alone, the second passes that result through ReminderChoice so it stays ahead of the item's own
 * times. Either stage can answer with nothing, which means the preset does not apply.
 */
#include "ZazorKit/tasks/QuickReminder.h"

#include "ZazorKit/tasks/ReminderChoice.h"
#include "l10n/generated/Quick.h"

std::optional<QuickReminder> QuickReminder::fromRaw(const QString& raw)
{
    const auto value = ::fromRaw<Case>(raw);
    return value ? std::optional<QuickReminder>(*value) : std::nullopt;
}

QList<QuickReminder> QuickReminder::allCases()
{
    return {inHour, thisMorning, thisEvening, tomorrowMorning};
}

QString QuickReminder::rawValue() const
{
    return toRaw(m_value);
}

QString QuickReminder::title() const
{
    switch (m_value) {
    case inHour: return L10n::Quick::inHour();
    case thisMorning: return L10n::Quick::thisMorning();
    case thisEvening: return L10n::Quick::thisEvening();
    case tomorrowMorning: return L10n::Quick::tomorrowMorning();
    }
    return {};
}

std::optional<QDateTime> QuickReminder::date(const QDateTime& now, const Calendar& calendar) const
{
    const auto todayAt = [&](int hour) -> std::optional<QDateTime> {
        const auto at = calendar.settingTime(now, hour, 0, 0);
        // Strictly later than now: at exactly 9:00:00 this morning no longer applies.
        return at && *at > now ? at : std::nullopt;
    };
    switch (m_value) {
    case inHour: return now.addSecs(3600);
    case thisMorning: return todayAt(morningHour);
    case thisEvening: return todayAt(eveningHour);
    case tomorrowMorning:
        // Not compared with now, unlike the two presets for today. If the day cannot be added, the
        // hour is set on the current day.
        return calendar.settingTime(calendar.addingDays(1, now).value_or(now), morningHour, 0, 0);
    }
    return std::nullopt;
}

std::optional<QDateTime> QuickReminder::date(const Item& item, const QDateTime& now,
                                             const Calendar& calendar) const
{
    const auto preset = date(now, calendar);
    // An hour from now is taken literally and may fall after the item's start or due time.
    if (m_value == inHour)
        return preset;
    return ReminderChoice::date(preset, item, now, calendar);
}
