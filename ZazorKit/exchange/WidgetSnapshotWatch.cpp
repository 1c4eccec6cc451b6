// The watch copy of the snapshot: cut to what a watch face shows, and the
// watch side's store for incoming packets.
#include "ZazorKit/exchange/WidgetSnapshot.h"

#include "ZazorKit/exchange/WidgetFiles.h"
#include "ZazorKit/tasks/Calendar.h"

#include <QtCore/QTextBoundaryFinder>

#include <algorithm>

namespace widget_snapshot_watch {

using Entry = WidgetSnapshot::Entry;
using Habit = WidgetSnapshot::Habit;

// These caps cut from the end of each list. For open, unscheduled and habits, forWatch() also
// records how many were left out.
constexpr int openLimit = 50;
constexpr int doneLimit = 10;
constexpr int upcomingLimit = 10;
constexpr int unscheduledLimit = 10;
constexpr int habitLimit = 6;

// The longest run of whole characters from the start within `bytes` of UTF-8.
QString trimmedToBytes(const QString& text, qsizetype bytes)
{
    if (text.toUtf8().size() <= bytes)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    qsizetype used = 0;
    // Steps from one grapheme boundary to the next, so a letter with its combining mark or a
    // joined emoji is kept or dropped whole. With a limit of 4 bytes, "aéé" (1 + 2 + 2) keeps
    // "aé": 3 bytes are used and the next 2 would make 5.
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        const qsizetype size = text.mid(kept, next - kept).toUtf8().size();
        if (used + size > bytes)
            break;
        used += size;
        kept = next;
    }
    return text.left(kept);
}

// Works on its own copy, so the snapshot keeps the full text. The limits are bytes: 240 hold 240
// ASCII letters but 120 Cyrillic ones.
Entry trimmed(Entry entry)
{
    entry.title = trimmedToBytes(entry.title, 240);
    if (entry.place)
        entry.place = trimmedToBytes(*entry.place, 80);
    entry.canMoveToMorning.reset();
    return entry;
}

Habit trimmed(Habit habit)
{
    habit.title = trimmedToBytes(habit.title, 240);
    habit.line = trimmedToBytes(habit.line, 160);
    return habit;
}

// The element type picks the trimmed() overload. Both overloads have to be declared above this
// template, because they are not in the namespace of the types they take.
template <class T> QList<T> firstTrimmed(const QList<T>& list, int limit)
{
    QList<T> result;
    for (qsizetype i = 0; i < list.size() && i < limit; ++i)
        result.append(trimmed(list[i]));
    return result;
}

// Ascending by start-or-due time, undated entries last, ties kept in order.
void sortBySchedule(QList<Entry>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        const auto ta = a.scheduleAt();
        const auto tb = b.scheduleAt();
        // A dated entry goes before an undated one, and two undated ones rank equal. Calling
        // either of those less than the other would break the ordering std::stable_sort requires.
        if (!ta || !tb)
            return ta.has_value() && !tb.has_value();
        return *ta < *tb;
    });
}

// Open entries due now or later (or undated) first, then the overdue ones.
QList<Entry> presentFirst(const QList<Entry>& open, const QDateTime& at)
{
    // Two passes keep the order of `open` within each group. As forWatch() cuts from the end,
    // overdue entries are the first to go.
    QList<Entry> result;
    for (const Entry& e : open) {
        if (!e.dueAt || *e.dueAt >= at)
            result.append(e);
    }
    for (const Entry& e : open) {
        if (e.dueAt && *e.dueAt < at)
            result.append(e);
    }
    return result;
}

// 53 entries against a limit of 50 give 3; 12 give 0, not -38.
qint64 overflow(qsizetype count, int limit)
{
    return std::max<qint64>(0, qint64(count) - limit);
}

// The id by which the phone acknowledges an action: its watch receipt if it has one, otherwise its
// own id.
QString receiptOf(const WidgetAction& action)
{
    return action.watchReceiptId.value_or(action.id());
}

// Stricter than the matching in applying(): an action without a version is no wildcard here. Done
// entries are not searched, so an action on a task the phone already lists as done has no target.
// Habits go by id alone.
bool targetExists(const WidgetAction& action, const WidgetSnapshot& incoming)
{
    if (action.kind == WidgetAction::Kind::markHabit) {
        const auto habits = incoming.habits.value_or(QList<Habit>());
        return std::any_of(habits.begin(), habits.end(), [&](const Habit& h) { return h.id == action.itemId; });
    }
    const QList<Entry> all = incoming.open + incoming.upcoming.value_or(QList<Entry>())
                           + incoming.unscheduled.value_or(QList<Entry>());
    return std::any_of(all.begin(), all.end(),
                       [&](const Entry& e) { return e.id == action.itemId && e.version == action.version; });
}

}  // namespace widget_snapshot_watch

using namespace widget_snapshot_watch;

WidgetSnapshot WidgetSnapshot::forWatch(const QDateTime& at) const
{
    // The counts and lists below are read from the projection, which stays uncut while `watch` is
    // being shortened.
    const WidgetSnapshot p = projected(at, Calendar::current());
    WidgetSnapshot watch = p;
    watch.watchMoreCount = overflow(p.openCount(), openLimit);
    watch.open = firstTrimmed(presentFirst(p.open, at), openLimit);
    watch.doneToday = firstTrimmed(p.doneToday, doneLimit);

    // Upcoming entries without a clock time are left out. The rest are sorted again, since
    // projected() orders by due time and the watch by start-or-due time.
    QList<Entry> timed;
    for (const Entry& e : p.upcoming.value_or(QList<Entry>())) {
        if (e.hasClock)
            timed.append(e);
    }
    sortBySchedule(timed);
    watch.upcoming = firstTrimmed(timed, upcomingLimit);

    const QList<Entry> unscheduledList = p.unscheduled.value_or(QList<Entry>());
    watch.watchUnscheduledMoreCount = overflow(p.unscheduledCount(), unscheduledLimit);
    watch.unscheduled = firstTrimmed(unscheduledList, unscheduledLimit);
    watch.tips.clear();

    const QList<Habit> habitList = p.habits.value_or(QList<Habit>());
    watch.watchHabitMoreCount = overflow(habitList.size(), habitLimit);
    watch.habits = firstTrimmed(habitList, habitLimit);

    // `ownerId` stays in the copy: receiveFromPhone() uses it to tell whose packet arrived.
    // Pending actions and captures are dropped, as the watch side keeps its own.
    watch.island.reset();
    watch.accountId.reset();
    watch.captures.reset();
    watch.actions.reset();
    watch.retiredWatchOwners.reset();
    // The watch counts carry what its lists leave out.
    watch.openMoreCount.reset();
    watch.doneTodayMoreCount.reset();
    watch.upcomingMoreCount.reset();
    watch.unscheduledMoreCount.reset();
    // receiveFromPhone() compares this time to turn away a packet older than the stored one.
    watch.createdAt = at;
    return watch;
}

// Reads the lists as they are stored, without projecting or cutting them again.
QList<WidgetSnapshot::Entry> WidgetSnapshot::watchTasks(const QDateTime& at) const
{
    return presentFirst(open, at) + unscheduled.value_or(QList<Entry>());
}

// Draws on both lists, because entries due later today sit in `open`. The filter goes by due time,
// the order by start-or-due time.
QList<WidgetSnapshot::Entry> WidgetSnapshot::watchSchedule(const QDateTime& at) const
{
    QList<Entry> result;
    for (const Entry& e : open + upcoming.value_or(QList<Entry>())) {
        if (!e.done && e.hasClock && e.dueAt && *e.dueAt >= at)
            result.append(e);
    }
    sortBySchedule(result);
    return result;
}

// Loading, merging and saving share one coordinated access. A file that fails to load is not set
// aside here, as write() would do; the exception ends the merge before anything is saved.
void WidgetSnapshot::receiveFromPhone(const QStringList& acknowledged, const std::optional<QString>& folder) const
{
    WidgetFiles::coordinate<void>(folder, [&](const QString& granted) {
        const std::optional<WidgetSnapshot> existing = WidgetFiles::load(granted);
        const QStringList retired = existing ? existing->retiredWatchOwners.value_or(QStringList()) : QStringList();
        // An owner is retired once another has taken its place, and a late packet from it must not
        // bring it back.
        if (ownerId && retired.contains(*ownerId))
            return;
        // Times are compared only within one owner. A packet of equal age goes through and is
        // saved again.
        if (existing && existing->ownerId == ownerId && createdAt < existing->createdAt)
            return;

        WidgetSnapshot next = *this;
        next.retiredWatchOwners = retired;
        // With A stored and a packet from B, A joins the retired list, and the next packet from A
        // stops at the check above. The block below is skipped then, so A's pending actions and
        // captures are not carried over to B.
        if (existing && existing->ownerId && ownerId != existing->ownerId)
            next.retiredWatchOwners->append(*existing->ownerId);

        if (existing && existing->ownerId && ownerId == existing->ownerId) {
            if (existing->actions) {
                QList<WidgetAction> kept;
                for (const WidgetAction& action : *existing->actions) {
                    // A pending action is kept until the phone acknowledges it or its target is
                    // gone from the packet.
                    if (!acknowledged.contains(receiptOf(action)) && targetExists(action, *this))
                        kept.append(action);
                }
                next.actions = kept;
            } else {
                next.actions.reset();
            }
            if (existing->captures) {
                QList<WidgetCapture> kept;
                for (const WidgetCapture& capture : *existing->captures) {
                    if (!acknowledged.contains(capture.id))
                        kept.append(capture);
                }
                next.captures = kept;
            } else {
                next.captures.reset();
            }
            const Calendar calendar = Calendar::current();
            // The packet does not reflect the actions still pending, so they are laid over it
            // again; otherwise a task completed on the watch would show as open until the phone
            // caught up. The loop walks a copy of the list, so replacing `next` inside it is
            // harmless to the iteration.
            for (const WidgetAction& action : next.actions.value_or(QList<WidgetAction>()))
                next = next.applying(action, calendar);
        }
        WidgetFiles::save(next, granted);
    });
}
