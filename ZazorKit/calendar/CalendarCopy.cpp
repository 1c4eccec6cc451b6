/*
 * Turns an item or a booking into events for an outside calendar, and such an event into a link to
 * a prefilled page. An item with a schedule goes through the helpers, which read its slots in the
 * schedule's zone; the other cases are decided in place by which of start and due is set.
 */
#include "ZazorKit/calendar/CalendarCopy.h"

#include "ZazorKit/tasks/ItemTime.h"
#include "ZazorKit/tasks/NumberPieces.h"
#include "api/schema/Schemas/Booking.h"

namespace calendar_copy {

// A slot's clock on a day: two numbers, hour 0-23 and minute 0-59.
std::optional<QDateTime> slotTime(const QString& clock, const QDate& day, const Calendar& calendar)
{
    // Stricter than the expansion's clock reading: "24:00" gives nothing here instead of running
    // over into the next day.
    const QList<qint64> numbers = NumberPieces::read(clock, u':');
    if (numbers.size() != 2 || numbers[0] < 0 || numbers[0] > 23 || numbers[1] < 0 || numbers[1] > 59)
        return std::nullopt;
    return calendar.instant(day, int(numbers[0]), int(numbers[1]), 0);
}

QList<CalendarCopy> scheduled(const Item& item, const Schedule& schedule, const Calendar& userCalendar)
{
    // Day key, weekday and slot times must share one zone: a due at 23:30 UTC falls on the next
    // day two hours east, and that day's slots apply.
    Calendar calendar = userCalendar;
    const QTimeZone zone(schedule.timeZone.toUtf8());
    if (zone.isValid())
        calendar.setTimeZone(zone);
    const QDateTime& due = *item.dueAt;
    QList<ScheduleSlot> slots;
    const QString day = ItemTime::dayKey(due, calendar);
    // A date's own list replaces the weekday's even when empty, so such a day gives no events.
    if (schedule.dates && schedule.dates->contains(day))
        slots = schedule.dates->value(day);
    else
        slots = ItemTime::slots(schedule, calendar.isoWeekday(due));
    QList<CalendarCopy> copies;
    for (qsizetype p = 0; p < slots.size(); ++p) {
        const auto start = slotTime(slots[p].start, calendar.date(due), calendar);
        const auto end = slotTime(slots[p].end, calendar.date(due), calendar);
        // The id keeps the slot's place in the list: if the second of three is unreadable, "-0"
        // and "-2" remain.
        if (start && end)
            copies.append({item.id + u'-' + QString::number(p), item.title, *start, *end, false});
    }
    return copies;
}

// A query component with everything but the unreserved characters
// percent-encoded, so that "+", "&" and "#" of a title survive.
QString queryPart(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace calendar_copy

QList<CalendarCopy> CalendarCopy::item(const Item& item, const Calendar& calendar)
{
    if (!item.dueAt)
        return {};
    const QDateTime& due = *item.dueAt;
    if (item.schedule)
        return calendar_copy::scheduled(item, *item.schedule, calendar);
    if (!item.startAt && !ItemTime::hasClock(due, calendar)) {
        const QDateTime start = calendar.startOfDay(due);
        // A calendar day rather than 24 hours, as a clock change makes a day shorter or longer.
        const QDateTime end = calendar.addingDays(1, start).value_or(start.addDays(1));
        return {{item.id, item.title, start, end, true}};
    }
    if (item.startAt)
        return {{item.id, item.title, *item.startAt, due, false}};
    return {{item.id, item.title, due, due.addSecs(1800), false}};
}

CalendarCopy CalendarCopy::booking(const Components::Schemas::Booking& booking)
{
    return {QStringLiteral("booking-") + booking.id, booking.title, booking.start, booking.end, false};
}

QUrl CalendarCopy::googleURL(const Calendar& calendar) const
{
    // An all-day event on 5 March spans 0305 to 0306, the end day being exclusive.
    const auto format = [&](const QDateTime& instant) {
        if (allDay)
            return calendar.date(instant).toString(QStringLiteral("yyyyMMdd"));
        return instant.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    };
    using calendar_copy::queryPart;
    QUrl url(QStringLiteral("https://calendar.google.com/calendar/render"));
    url.setQuery(QStringLiteral("action=TEMPLATE&text=") + queryPart(title) + QStringLiteral("&dates=")
                     + queryPart(format(start)) + u'/' + queryPart(format(end)),
                 QUrl::StrictMode);
    return url;
}
