/*
 * Sums up tasks in two to four lines of Russian text. One pass counts recent completions and
 * gathers the open tasks, picking out the overdue and the hanging ones, which are then ordered
 * oldest first and named by title. The open and recently done counts are written even for an empty
 * list, the other two lines only when they have tasks.
 */
#include "ZazorKit/assistant/TaskStats.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace task_stats {

constexpr qsizetype titlesShown = 5;

QString titleList(const QList<Item>& items)
{
    // Only the titles are limited: with 8 overdue tasks the line says 8 and names the five
    // earliest.
    QStringList titles;
    for (const Item& item : items.mid(0, titlesShown))
        titles.append(QString::fromUtf8("«") + item.title + QString::fromUtf8("»"));
    return titles.join(QStringLiteral(", "));
}

}  // namespace task_stats

namespace TaskStats {

using namespace task_stats;

QString summary(const QList<Item>& items, const QDateTime& now, const Calendar& calendar)
{
    // Overdue is measured from the start of the day, the other bounds from the present moment: at
    // 15:00 a task due at 10:00 today is not overdue.
    const QDateTime startOfToday = calendar.startOfDay(now);
    const QDateTime twoWeeksAgo = calendar.addingDays(-14, now).value_or(now);
    const QDateTime weekAgo = calendar.addingDays(-7, now).value_or(now);
    QList<Item> open;
    QList<Item> overdue;
    QList<Item> stuck;
    qsizetype doneLately = 0;
    for (const Item& item : items) {
        if (item.isDone()) {
            // A done task without a completion time is not counted.
            if (item.completedAt && *item.completedAt >= weekAgo)
                ++doneLately;
            continue;
        }
        open.append(item);
        // A missing due date is later than every date: never overdue.
        if (item.dueAt && *item.dueAt < startOfToday)
            overdue.append(item);
        // Needs a missing due date where overdue needs one, so no task lands in both lists.
        if (!item.dueAt && item.createdAt < twoWeeksAgo)
            stuck.append(item);
    }
    // Every task in `overdue` has a due date by the check above, so the comparison reads it
    // directly.
    std::stable_sort(overdue.begin(), overdue.end(),
                     [](const Item& a, const Item& b) { return *a.dueAt < *b.dueAt; });
    std::stable_sort(stuck.begin(), stuck.end(), [](const Item& a, const Item& b) { return a.createdAt < b.createdAt; });
    QStringList lines{QString::fromUtf8("Открыто: ") + QString::number(open.size()),
                      QString::fromUtf8("Сделано за 7 дней: ") + QString::number(doneLately)};
    if (!overdue.isEmpty())
        lines.append(QString::fromUtf8("Просрочено: ") + QString::number(overdue.size()) + QString::fromUtf8(" — ")
                     + titleList(overdue));
    if (!stuck.isEmpty())
        lines.append(QString::fromUtf8("Висят больше двух недель без срока: ") + QString::number(stuck.size())
                     + QString::fromUtf8(" — ") + titleList(stuck));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace TaskStats
