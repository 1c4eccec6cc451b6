/*
 * Converts between instants and clock texts, works out what an edit of a time row does to an item,
 * and manages the slots of a schedule. Edits go through one entry point that reads the clock text,
 * then follow separate rules for items with a start and items with a due time only. Slots are
 * handled as "HH:mm" texts and compared as such, which relies on two-digit padding. Nothing here
 * changes its arguments: results come back as new values, and an empty optional or a refused edit
 * tells the caller that no valid result exists.
 */
#include "ZazorKit/tasks/ItemTime.h"

#include "ZazorKit/tasks/NumberPieces.h"

namespace item_time {

const QString endOfDayClock = QStringLiteral("23:59");

ScheduleSlot defaultSlot()
{
    return {QStringLiteral("09:00"), QStringLiteral("10:00")};
}

QString clockText(qint64 minutes)
{
    // The padding keeps text order equal to time order: 545 gives "09:05", which sorts before
    // "10:00".
    return QString::asprintf("%02lld:%02lld", minutes / 60, minutes % 60);
}

// Minutes after midnight of a clock text; 0 unless it holds two numbers.
qint64 minutes(const QString& clock)
{
    const QList<qint64> numbers = NumberPieces::read(clock, u':');
    return numbers.size() == 2 ? numbers[0] * 60 + numbers[1] : 0;
}

} // namespace item_time

QString ItemTime::clock(const QDateTime& instant, const Calendar& calendar)
{
    const QTime time = calendar.time(instant);
    return QString::asprintf("%02d:%02d", time.hour(), time.minute());
}

bool ItemTime::hasClock(const QDateTime& instant, const Calendar& calendar)
{
    const QTime time = calendar.time(instant);
    // Seconds are ignored, so 23:59:59 also counts as a day without a time.
    return !(time.hour() == 23 && time.minute() == 59);
}

std::optional<QDateTime> ItemTime::at(const QDateTime& day, const QString& clock,
                                      const Calendar& calendar)
{
    const QList<qint64> numbers = NumberPieces::read(clock, u':');
    // The range is checked before the numbers are narrowed to int; "24:00" is refused and does not
    // roll over to the next day.
    if (numbers.size() != 2 || numbers[0] < 0 || numbers[0] > 23 || numbers[1] < 0
        || numbers[1] > 59)
        return std::nullopt;
    return calendar.instant(calendar.date(day), int(numbers[0]), int(numbers[1]), 0);
}

QString ItemTime::dayKey(const QDateTime& instant, const Calendar& calendar)
{
    const QDate date = calendar.date(instant);
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

int ItemTime::isoWeekday(const QDateTime& instant, const Calendar& calendar)
{
    return calendar.isoWeekday(instant);
}

ItemTime::Fields ItemTime::fields(const std::optional<QDateTime>& startAt, const QDateTime& dueAt,
                                  const Calendar& calendar)
{
    // With a start, the due clock is shown even when it is 23:59; the day-only meaning applies to
    // items without a start.
    if (startAt)
        return {clock(*startAt, calendar), clock(dueAt, calendar)};
    if (hasClock(dueAt, calendar))
        return {clock(dueAt, calendar), std::nullopt};
    return {};
}

namespace item_time {

using ItemTime::Edit;
using ItemTime::StartChange;

// Edits an item that has both a start and a due. An absent `t` means the row was cleared, and that
// case skips the duration branch even with `preserveDuration`.
Edit editSpan(ItemTime::Field field, const std::optional<QDateTime>& t, const QDateTime& start,
              const QDateTime& due, bool preserveDuration)
{
    if (t && preserveDuration) {
        const qint64 length = start.msecsTo(due);
        // Without a positive length there is no duration to carry over.
        if (length <= 0)
            return Edit::wrong();
        if (*t == (field == ItemTime::Field::from ? start : due))
            return Edit::none();
        // The other end follows the edited one. For 10:00–11:30, a start of 12:00 moves the due to
        // 13:30, while an end of 12:00 moves the start to 10:30.
        if (field == ItemTime::Field::from)
            return Edit::patch(StartChange::set(*t), t->addMSecs(length));
        return Edit::patch(StartChange::set(t->addMSecs(-length)), *t);
    }
    if (field == ItemTime::Field::to) {
        // Clearing the end turns the span into a single time at its old start.
        if (!t)
            return Edit::patch(StartChange::clear(), start);
        if (start >= *t)
            return Edit::wrong();
        return *t == due ? Edit::none() : Edit::patch(StartChange::keep(), *t);
    }
    // Clearing the start keeps the due as the single time.
    if (!t)
        return Edit::patch(StartChange::clear(), std::nullopt);
    if (*t >= due)
        return Edit::wrong();
    return *t == start ? Edit::none() : Edit::patch(StartChange::set(*t), std::nullopt);
}

// Edits an item that has a due but no start, so the first row holds the due itself and the end row
// is empty.
Edit editSingle(ItemTime::Field field, const std::optional<QDateTime>& t, const QDateTime& due,
                const Calendar& calendar)
{
    const bool timed = ItemTime::hasClock(due, calendar);
    if (field == ItemTime::Field::to) {
        if (!t)
            return Edit::none();
        // With no time of day yet, a clock typed into the end row becomes the single time; there
        // is no start to pair it with.
        if (!timed)
            return Edit::patch(StartChange::keep(), *t);
        // The old due becomes the start: due at 10:00 with an end of 11:00 gives 10:00–11:00. An
        // end at or before 10:00 is refused.
        return *t <= due ? Edit::wrong() : Edit::patch(StartChange::set(due), *t);
    }
    if (t)
        return *t == due ? Edit::none() : Edit::patch(StartChange::keep(), *t);
    if (!timed)
        return Edit::none();
    // Clearing the single time keeps the item on its day by moving the due to 23:59, the mark for
    // no time.
    const auto dayOnly = ItemTime::at(due, endOfDayClock, calendar);
    return dayOnly ? Edit::patch(StartChange::keep(), *dayOnly) : Edit::none();
}

} // namespace item_time

ItemTime::Edit ItemTime::edit(Field field, const std::optional<QString>& clock,
                              const std::optional<QDateTime>& startAt, const QDateTime& dueAt,
                              const Calendar& calendar, bool preserveDuration)
{
    // The clock is applied to the day of the edited row, so in a span across midnight each end
    // keeps its own day.
    const QDateTime base = field == Field::from && startAt ? *startAt : dueAt;
    std::optional<QDateTime> t;
    if (clock) {
        // A clock text that cannot be read changes nothing, unlike an absent one, which clears the
        // row.
        t = at(base, *clock, calendar);
        if (!t)
            return Edit::none();
    }
    if (startAt)
        return item_time::editSpan(field, t, *startAt, dueAt, preserveDuration);
    return item_time::editSingle(field, t, dueAt, calendar);
}

ItemTime::Times ItemTime::onDay(const QDateTime& day, const std::optional<QDateTime>& startAt,
                                const std::optional<QDateTime>& dueAt, const Calendar& calendar)
{
    if (startAt && dueAt) {
        if (const auto s = at(day, clock(*startAt, calendar), calendar)) {
            // Keeping the length, not the end clock, lets 23:00–01:00 end on the day after `day`.
            const qint64 length = startAt->msecsTo(*dueAt);
            if (length > 0)
                return {s, s->addMSecs(length)};
            // A due that is not after its start has no usable length, so its clock is kept and
            // pushed to the next day if needed: 10:00 with 09:00 ends at 09:00 a day later.
            auto e = at(day, clock(*dueAt, calendar), calendar);
            if (e && *e <= *s)
                e = calendar.addingDays(1, *e);
            return {s, e.value_or(*s)};
        }
    }
    // Reached without a full pair of times, or when the start clock cannot be placed on the day.
    // The result has no start, and a missing or day-only due becomes 23:59.
    std::optional<QDateTime> due;
    if (dueAt && hasClock(*dueAt, calendar))
        due = at(day, clock(*dueAt, calendar), calendar);
    if (!due)
        due = at(day, item_time::endOfDayClock, calendar);
    return {std::nullopt, due.value_or(day)};
}

QList<ScheduleSlot> ItemTime::slots(const Schedule& schedule, int onWeekday)
{
    if (schedule.byWeekday) {
        const auto found = schedule.byWeekday->constFind(QString::number(onWeekday));
        // An entry with an empty list still counts as found, so that weekday has no slots instead
        // of falling back to the general ones.
        if (found != schedule.byWeekday->constEnd())
            return *found;
    }
    return schedule.slots;
}

QList<ScheduleSlot> ItemTime::slots(const Schedule& schedule, const QDateTime& on,
                                    const Calendar& calendar)
{
    // A date's own entry wins over the weekday's, which wins over the general slots.
    if (schedule.dates) {
        const auto found = schedule.dates->constFind(dayKey(on, calendar));
        if (found != schedule.dates->constEnd())
            return *found;
    }
    return slots(schedule, isoWeekday(on, calendar));
}

QString ItemTime::slotsLine(const QList<ScheduleSlot>& slots)
{
    QStringList parts;
    for (const ScheduleSlot& slot : slots)
        parts.append(slot.start + u'\u2013' + slot.end);
    return parts.join(QStringLiteral(", "));
}

bool ItemTime::slotsValid(const QList<ScheduleSlot>& slots)
{
    if (slots.size() > maxSlots)
        return false;
    // Slots must be in time order with a positive length. They may touch: 09:00–10:00 followed by
    // 10:00–11:00 passes.
    for (qsizetype i = 0; i < slots.size(); ++i) {
        if (!(slots[i].start < slots[i].end))
            return false;
        if (i > 0 && slots[i].start < slots[i - 1].end)
            return false;
    }
    return true;
}

ScheduleSlot ItemTime::firstSlot(const std::optional<QDateTime>& startAt, const QDateTime& dueAt,
                                 const Calendar& calendar)
{
    if (startAt)
        return {clock(*startAt, calendar), clock(dueAt, calendar)};
    // The one-hour slot must end on the same day: a due at 23:30 would end at 00:30, before its
    // start as text, so the default slot is used.
    const QDateTime hourLater = dueAt.addSecs(3600);
    if (hasClock(dueAt, calendar) && calendar.isSameDay(dueAt, hourLater))
        return {clock(dueAt, calendar), clock(hourLater, calendar)};
    return item_time::defaultSlot();
}

std::optional<ScheduleSlot> ItemTime::nextSlot(const QList<ScheduleSlot>& after)
{
    if (after.isEmpty())
        return item_time::defaultSlot();
    const ScheduleSlot& last = after.last();
    const qint64 end = item_time::minutes(last.end);
    // The new slot repeats the last one's length after the gap: 09:00–10:30 leads to 11:30–13:00.
    // After 20:00–22:00 it would run from 23:00 past the end of the day, so there is none.
    const qint64 length = end - item_time::minutes(last.start);
    const qint64 start = end + slotGapMinutes;
    if (start + length > lastMinuteOfDay)
        return std::nullopt;
    return ScheduleSlot{item_time::clockText(start), item_time::clockText(start + length)};
}

std::optional<QList<ScheduleSlot>> ItemTime::withAddedSlot(const QList<ScheduleSlot>& slots)
{
    if (slots.size() >= maxSlots)
        return std::nullopt;
    const auto next = nextSlot(slots);
    if (!next)
        return std::nullopt;
    QList<ScheduleSlot> result = slots;
    result.append(*next);
    return result;
}

QList<ItemTime::DaySlots> ItemTime::upcomingDates(const Schedule& schedule, const QString& today)
{
    QList<DaySlots> result;
    if (!schedule.dates)
        return result;
    // QMap keeps its keys in text order.
    for (auto it = schedule.dates->constBegin(); it != schedule.dates->constEnd(); ++it) {
        // Text comparison follows date order because day keys are zero-padded from year to day;
        // today itself is kept.
        if (it.key() >= today)
            result.append({it.key(), it.value()});
    }
    return result;
}

std::optional<Schedule> ItemTime::cleaned(const Schedule& schedule, const QString& today)
{
    Schedule result = schedule;
    // Dates are rebuilt from the upcoming ones and stay unset when none remain. Past entries are
    // gone before the checks below, so a bad one cannot block saving.
    result.dates.reset();
    const QList<DaySlots> upcoming = upcomingDates(schedule, today);
    if (!upcoming.isEmpty()) {
        result.dates.emplace();
        for (const DaySlots& entry : upcoming)
            result.dates->insert(entry.day, entry.slots);
    }
    // The general slots may not be empty, while a weekday's or date's list may, which leaves that
    // day without slots.
    if (result.slots.isEmpty() || !slotsValid(result.slots))
        return std::nullopt;
    for (const auto* lists : {&result.byWeekday, &result.dates}) {
        if (!*lists)
            continue;
        for (const QList<ScheduleSlot>& list : **lists) {
            if (!slotsValid(list))
                return std::nullopt;
        }
    }
    return result;
}
