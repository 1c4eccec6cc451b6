/*
 * Turns edits of an item's day, clock times, schedule, reminder and repeat into saved changes. An
 * edit is described twice, as a Fields patch naming just what changes and as a lambda that makes
 * the same change to an ItemDraft, and both go to update() together, so they must agree. The
 * current values are read from item_. Days and clock times are worked out with the current
 * calendar. autoTime_ carries over from one setClock() to the next, to tell an end that was filled
 * in from one the user chose, and setDue() with a day drops it.
 */
#include "DozudOru/itemcard/ItemCardModel.h"

#include "DozudOru/app/AppData.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/ItemSchedule.h"
#include "api/items/SyncMutationsFields.h"
#include "api/records/ItemDraft.h"
#include "platform/clock/Clock.h"

void ItemCardModel::setDue(const std::optional<QDateTime>& day)
{
    SyncMutations::Fields fields;
    if (!day) {
        // Without a day the item has no time at all: the start, schedule
        // and repeat go with the due (the reminder stays).
        fields.dueAt = Patch<QDateTime>::clear();
        // The patch clears only what the item has; the draft empties the same fields regardless,
        // which changes nothing where they are already empty.
        if (item_.startAt)
            fields.startAt = Patch<QDateTime>::clear();
        if (item_.schedule)
            fields.schedule = Patch<Schedule>::clear();
        if (item_.recurrence)
            fields.recurrence = Patch<Recurrence>::clear();
        update(fields, [](ItemDraft& draft) {
            draft.dueAt = std::nullopt;
            draft.startAt = std::nullopt;
            draft.schedule = std::nullopt;
            draft.recurrence = std::nullopt;
        });
        return;
    }
    // The remembered end belongs to the old day, so the next setClock() counts as an ordinary
    // edit.
    autoTime_.reset();
    const ItemTime::Times times = ItemTime::onDay(*day, item_.startAt, item_.dueAt, Calendar::current());
    fields.dueAt = Patch<QDateTime>::set(times.dueAt);
    // With no start from onDay() the field is left out of both the patch and the draft, not
    // cleared.
    if (times.startAt)
        fields.startAt = Patch<QDateTime>::set(*times.startAt);
    update(fields, [&](ItemDraft& draft) {
        draft.dueAt = times.dueAt;
        if (times.startAt)
            draft.startAt = times.startAt;
    });
}

// Returns false only when the clock text is judged wrong. True also covers an edit with nothing to
// save, such as one on an item without a due.
bool ItemCardModel::setClock(ItemTime::Field field, const std::optional<QString>& clock)
{
    if (!item_.dueAt)
        return true;
    // Editing the end the last edit filled in by itself, with the range
    // untouched since, moves that end alone.
    const bool automatic = autoTime_ && autoTime_->field == field && item_.startAt &&
                           *item_.startAt == autoTime_->start && *item_.dueAt == autoTime_->due;
    const ItemTime::Edit edit =
        ItemTime::edit(field, clock, item_.startAt, *item_.dueAt, Calendar::current(), !automatic);
    if (edit.kind == ItemTime::Edit::Kind::wrong)
        return false;
    if (edit.kind == ItemTime::Edit::Kind::none)
        return true;

    using StartKind = ItemTime::StartChange::Kind;
    // One edit gave both ends, so the end not being edited is remembered as filled in. Say from
    // becomes 12:00 and the edit yields 12:00 to 13:00: autoTime_ holds to, 12:00 and 13:00. If to
    // is edited next and the item still has those two instants, automatic is true, edit() gets
    // false as its last argument, and the memory is dropped.
    if (!automatic && item_.startAt && edit.start.kind == StartKind::set && edit.due) {
        const ItemTime::Field other = field == ItemTime::Field::from ? ItemTime::Field::to : ItemTime::Field::from;
        autoTime_ = AutoTime{other, edit.start.instant, *edit.due};
    } else {
        autoTime_.reset();
    }

    SyncMutations::Fields fields;
    if (edit.due)
        fields.dueAt = Patch<QDateTime>::set(*edit.due);
    // The start has three outcomes: set, cleared, or any other kind, which leaves it out of the
    // patch so that the stored start stays.
    if (edit.start.kind == StartKind::set)
        fields.startAt = Patch<QDateTime>::set(edit.start.instant);
    else if (edit.start.kind == StartKind::clear)
        fields.startAt = Patch<QDateTime>::clear();
    update(fields, [&](ItemDraft& draft) {
        if (edit.due)
            draft.dueAt = edit.due;
        if (edit.start.kind == StartKind::set)
            draft.startAt = edit.start.instant;
        else if (edit.start.kind == StartKind::clear)
            draft.startAt = std::nullopt;
    });
    return true;
}

// Drops the start alone; the due stays, and with it the item's day.
void ItemCardModel::clearStart()
{
    SyncMutations::Fields fields;
    fields.startAt = Patch<QDateTime>::clear();
    update(fields, [](ItemDraft& draft) { draft.startAt = std::nullopt; });
}

void ItemCardModel::startSchedule()
{
    if (!item_.dueAt)
        return;
    const Calendar calendar = Calendar::current();
    const ScheduleSlot first = ItemTime::firstSlot(item_.startAt, *item_.dueAt, calendar);
    // When no further slot can be added, the schedule starts with just the slot made from the
    // item's own times.
    const QList<ScheduleSlot> slots = ItemTime::withAddedSlot({first}).value_or(QList<ScheduleSlot>{first});
    Schedule schedule;
    schedule.slots = slots;
    // The schedule carries the id of the zone its slots were worked out in.
    schedule.timeZone = QString::fromUtf8(calendar.timeZone().id());
    setSchedule(schedule);
}

// What is saved is the cleaned schedule, which may differ from the one passed in. When cleaning
// yields nothing, the item stays as it was and the caller gets false.
bool ItemCardModel::setSchedule(const Schedule& schedule)
{
    const QString today = ItemTime::dayKey(data_.clock().now(), Calendar::current());
    const std::optional<Schedule> cleaned = ItemTime::cleaned(schedule, today);
    if (!cleaned)
        return false;
    SyncMutations::Fields fields;
    fields.schedule = Patch<Schedule>::set(*cleaned);
    update(fields, [&](ItemDraft& draft) { draft.schedule = cleaned; });
    return true;
}

// Both instants are stored as passed, and the schedule is left alone, unlike in setClockRange().
void ItemCardModel::setTimes(const QDateTime& start, const QDateTime& due)
{
    SyncMutations::Fields fields;
    fields.startAt = Patch<QDateTime>::set(start);
    fields.dueAt = Patch<QDateTime>::set(due);
    update(fields, [&](ItemDraft& draft) {
        draft.startAt = start;
        draft.dueAt = due;
    });
}

void ItemCardModel::setClockRange(const QString& from, const QString& to)
{
    if (!item_.dueAt)
        return;
    const Calendar calendar = Calendar::current();
    const std::optional<QDateTime> start = ItemTime::at(*item_.dueAt, from, calendar);
    const std::optional<QDateTime> end = ItemTime::at(*item_.dueAt, to, calendar);
    // Both texts must give an instant before anything is saved, so a range is never half applied.
    if (!start || !end)
        return;
    SyncMutations::Fields fields;
    // The single range replaces the schedule, so both go in one update.
    fields.schedule = Patch<Schedule>::clear();
    fields.startAt = Patch<QDateTime>::set(*start);
    fields.dueAt = Patch<QDateTime>::set(*end);
    update(fields, [&](ItemDraft& draft) {
        draft.schedule = std::nullopt;
        draft.startAt = start;
        draft.dueAt = end;
    });
}

void ItemCardModel::setRemind(const std::optional<QDateTime>& at)
{
    SyncMutations::Fields fields;
    fields.remindAt = at ? Patch<QDateTime>::set(*at) : Patch<QDateTime>::clear();
    update(fields, [&](ItemDraft& draft) { draft.remindAt = at; });
}

// A preset without a rule passes on an empty value, which removes the repeat.
void ItemCardModel::applyRepeat(RepeatPreset preset)
{
    std::optional<Recurrence> rule = preset.rule();
    // Switching presets keeps the end, restart period, forgiving and zone.
    if (rule)
        rule = rule->withExtras(item_.recurrence);
    saveRecurrence(rule);
}

void ItemCardModel::setRecurrence(const Recurrence& recurrence)
{
    saveRecurrence(recurrence);
}

void ItemCardModel::saveRecurrence(const std::optional<Recurrence>& rule)
{
    // A repeat needs a day to repeat from: today, when the item has none.
    const bool needsDue = rule && !item_.dueAt;
    const QDateTime endOfToday = ItemSchedule::endOfToday(data_.clock().now(), Calendar::current());
    SyncMutations::Fields fields;
    fields.recurrence = rule ? Patch<Recurrence>::set(*rule) : Patch<Recurrence>::clear();
    // The day goes in the same update as the rule, so the repeat is not saved ahead of the day it
    // counts from.
    if (needsDue)
        fields.dueAt = Patch<QDateTime>::set(endOfToday);
    update(fields, [&](ItemDraft& draft) {
        draft.recurrence = rule;
        if (needsDue)
            draft.dueAt = endOfToday;
    });
}

void ItemCardModel::setForgivesMiss(bool forgive)
{
    if (!item_.recurrence || item_.recurrence->forgivesMiss() == forgive)
        return;
    Recurrence changed = *item_.recurrence;
    if (forgive) {
        changed.missed = Recurrence::missedSkip;
        // A zone is filled in only where the rule has none. Turning forgiving off again changes
        // missed alone and keeps the zone.
        if (!changed.tz)
            changed.tz = QString::fromUtf8(Calendar::current().timeZone().id());
    } else {
        changed.missed = Recurrence::missedOverdue;
    }
    SyncMutations::Fields fields;
    fields.recurrence = Patch<Recurrence>::set(changed);
    update(fields, [&](ItemDraft& draft) { draft.recurrence = changed; });
}
