/*
 * Turns a free-form question into one of six lists and picks the matching tasks. The question is
 * lowercased and searched for word stems; the tasks are then filtered by day bounds counted from
 * the start of today, sorted and cut to the limit. The sorts are stable, so tasks that compare
 * equal stay in the order they were passed in.
 */
#include "ZazorKit/assistant/TaskPick.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <functional>

namespace task_pick {

using TaskPick::Kind;

// A missing due date is later than every date, a missing completion
// earlier than every one: compared as such, not through a stand-in date,
// which a real date could pass (the 32-bit limit is in 2038).
bool dueBefore(const Item& item, const QDateTime& bound)
{
    return item.dueAt && *item.dueAt < bound;
}

// Undated tasks come last and count as equal to each other, which keeps this the strict ordering a
// sort needs.
bool earlierDue(const Item& a, const Item& b)
{
    return a.dueAt && (!b.dueAt || *a.dueAt < *b.dueAt);
}

bool completedSince(const Item& item, const QDateTime& bound)
{
    return item.completedAt && *item.completedAt >= bound;
}

bool laterCompleted(const Item& a, const Item& b)
{
    return a.completedAt && (!b.completedAt || *a.completedAt > *b.completedAt);
}

const QList<std::pair<Kind, QStringList>>& words()
{
    // Order decides, since kind returns at the first hit: "что сделал сегодня" holds words of both
    // done and today and gives done. Entries must be lower case, like the question they are
    // searched in.
    static const QList<std::pair<Kind, QStringList>> table = [] {
        const auto list = [](std::initializer_list<const char*> texts) {
            QStringList result;
            for (const char* text : texts)
                result.append(QString::fromUtf8(text));
            return result;
        };
        return QList<std::pair<Kind, QStringList>>{
            {Kind::stuck, list({"буксу", "просроч", "завис", "висит", "застрял", "stuck", "overdue", "тұрып"})},
            {Kind::done, list({"сделал", "сделан", "выполн", "закрыл", "done", "finished", "орындал"})},
            {Kind::today, list({"сегодня", "today", "бүгін"})},
            {Kind::tomorrow, list({"завтра", "tomorrow", "ертең"})},
            {Kind::week, list({"недел", "week", "апта"})},
        };
    }();
    return table;
}

QList<Item> picked(const QList<Item>& items, const std::function<bool(const Item&)>& keep)
{
    QList<Item> result;
    for (const Item& item : items) {
        if (keep(item))
            result.append(item);
    }
    return result;
}

QList<Item> byDue(QList<Item> items)
{
    std::stable_sort(items.begin(), items.end(), earlierDue);
    return items;
}

}  // namespace task_pick

namespace TaskPick {

using namespace task_pick;

Kind kind(const QString& question)
{
    const QString lowered = question.toLower();
    for (const auto& [kind, list] : words()) {
        for (const QString& word : list) {
            if (lowered.contains(word))
                return kind;
        }
    }
    return Kind::open;
}

QList<Item> items(Kind kind, const QList<Item>& from, const QDateTime& now, const Calendar& calendar,
                  qsizetype limit)
{
    const QDateTime today = calendar.startOfDay(now);
    // A shift that fails falls back to the start of today.
    const auto day = [&](qint64 days) { return calendar.addingDays(days, today).value_or(today); };
    const QList<Item> open = picked(from, [](const Item& item) { return !item.isDone(); });
    QList<Item> result;
    switch (kind) {
    case Kind::stuck: {
        // Due before today began, so a task due earlier today is not in this list.
        result = byDue(picked(open, [&](const Item& item) { return dueBefore(item, today); }));
        // Undated tasks are judged by age: created before the start of the day 14 days back. They
        // follow the overdue ones, so with a limit of 5 and 4 overdue tasks only one of them is
        // returned.
        QList<Item> hanging = picked(open, [&](const Item& item) { return !item.dueAt && item.createdAt < day(-14); });
        std::stable_sort(hanging.begin(), hanging.end(),
                         [](const Item& a, const Item& b) { return a.createdAt < b.createdAt; });
        result += hanging;
        break;
    }
    case Kind::done:
        result = picked(from, [&](const Item& item) { return item.isDone() && completedSince(item, day(-7)); });
        std::stable_sort(result.begin(), result.end(), laterCompleted);
        break;
    case Kind::today:
        // No lower bound, so overdue tasks are listed with today's.
        result = byDue(picked(open, [&](const Item& item) { return dueBefore(item, day(1)); }));
        break;
    case Kind::tomorrow:
        result = byDue(picked(open, [&](const Item& item) {
            // Half-open range: a task due exactly when tomorrow starts is in, one due when the
            // next day starts is out.
            return item.dueAt && *item.dueAt >= day(1) && *item.dueAt < day(2);
        }));
        break;
    case Kind::week:
        // Today and the six days after it, plus overdue: asked on a Wednesday, the last day
        // covered is the next Tuesday.
        result = byDue(picked(open, [&](const Item& item) { return dueBefore(item, day(7)); }));
        break;
    case Kind::open:
        result = byDue(open);
        break;
    }
    return result.mid(0, limit);
}

}  // namespace TaskPick
