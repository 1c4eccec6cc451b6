#include "ZazorKit/calendar/CalendarEntry.h"
#include "ZazorKit/calendar/CalendarExpand.h"
#include "ZazorKit/calendar/CalendarLayout.h"
#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Item.h"

#include <QtCore/QHash>
#include <QtCore/QTimeZone>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

// One month view of a heavy calendar: 500 repeating events (daily, weekly on
// several days, every fourth week on a weekday, monthly from a date, yearly;
// a fifth of them with moved occurrences) and 2,000 one-off items expanded
// over a six-week grid, merged with the service's rows of that range and laid
// out in columns day by day. Beside it, in the same run, a plain loop that
// copies as many entries as the view ends up with.
namespace calendar_bench {

using Freq = Recurrence::Freq;

constexpr int repeatingEvents = 500;
constexpr int oneOffItems = 2000;

const QDateTime gridStart(QDate(2025, 3, 23), QTime(23, 0), Qt::UTC);  // Monday 00:00 in Berlin
const QDateTime gridEnd = gridStart.addDays(42);
const QDateTime now = gridStart.addDays(10);

Item baseItem(int index, const QString& prefix)
{
    Item item;
    item.id = QStringLiteral("%1-%2").arg(prefix).arg(index, 5, 10, QLatin1Char('0'));
    item.spaceId = QStringLiteral("space-%1").arg(index % 12);
    item.type = ItemType::event;
    item.title = QStringLiteral("Event %1").arg(index);
    item.createdBy = QStringLiteral("user-1");
    item.version = 3;
    if (index % 4 == 0)
        item.assignees = QList<Assignee>{{Assignee::Kind::user, QStringLiteral("user-%1").arg(index % 3)}};
    return item;
}

Recurrence repeating(int index)
{
    Recurrence r;
    switch (index % 5) {
    case 0: r.freq = Freq::daily; break;
    case 1: r.freq = Freq::weekly; r.byWeekday = QList<qint64>{1, 3, 5}; break;
    case 2: r.freq = Freq::weekly; r.interval = 4; r.byWeekday = QList<qint64>{index % 7 + 1}; break;
    case 3: r.freq = Freq::monthly; break;
    case 4: r.freq = Freq::yearly; break;
    }
    if (index % 9 == 0)
        r.until = gridStart.addDays(20);
    return r;
}

QList<Item> items()
{
    QList<Item> list;
    for (int i = 0; i < repeatingEvents; ++i) {
        Item item = baseItem(i, QStringLiteral("rep"));
        // Anchors up to four months back, at quarter hours between 07:00 and 20:00.
        const QDateTime due = gridStart.addDays(-(i * 7) % 120).addSecs(8 * 3600 + (i % 52) * 900);
        item.recurrence = repeating(i);
        item.recurrenceBase = RecurrenceBase{due, due.addSecs(-3600)};
        item.dueAt = due;
        item.startAt = due.addSecs(-3600);
        if (i % 5 == 0) {
            const QDateTime moved = due.addDays(14);
            item.calendarEdits = QList<CalendarEdit>{{moved, QStringLiteral("one"), 5400000, 1800000},
                                                     {due.addDays(30), QStringLiteral("future"), -900000, 3600000}};
        }
        list.append(item);
    }
    for (int i = 0; i < oneOffItems; ++i) {
        Item item = baseItem(i, QStringLiteral("one"));
        item.type = i % 3 == 0 ? ItemType::task : ItemType::event;
        // Spread over three months around the grid.
        const QDateTime due = gridStart.addDays(-21 + i % 90).addSecs(7 * 3600 + (i % 56) * 900);
        item.dueAt = due;
        if (i % 2 == 0)
            item.startAt = due.addSecs(-1800 * (1 + i % 4));
        if (i % 10 == 0)
            item.status = ItemStatus::done;
        list.append(item);
    }
    return list;
}

// The service's rows of the range: its copies of a third of the device's
// rows (some with bookings counted) and bookings of items the device lacks.
QList<CalendarEntry> serverRows(const QList<CalendarEntry>& local)
{
    QList<CalendarEntry> rows;
    for (qsizetype i = 0; i < local.size(); i += 3) {
        CalendarEntry row = local[i];
        if (i % 2 == 0)
            row.booked = 1;
        rows.append(row);
    }
    for (int i = 0; i < 300; ++i) {
        CalendarEntry booking;
        booking.key = QStringLiteral("booking-%1").arg(i);
        booking.itemId = QStringLiteral("host-item-%1").arg(i % 40);
        booking.title = QStringLiteral("Booking %1").arg(i);
        booking.type = QStringLiteral("event");
        booking.spaceId = QStringLiteral("space-x");
        booking.startAt = gridStart.addSecs(qint64(i) * 13 * 3600);
        booking.dueAt = booking.startAt->addSecs(1800);
        booking.bookingId = QStringLiteral("b-%1").arg(i);
        rows.append(booking);
    }
    return rows;
}

// The timed cards of each day of the grid in columns, as the week grid
// places them: each card in the column of the day it starts on.
qsizetype layOut(const QList<CalendarEntry>& entries, const QList<qint64>& dayStarts)
{
    QList<QList<CalendarLayoutEntry>> days(dayStarts.size());
    for (const CalendarEntry& entry : entries) {
        if (!entry.startAt)
            continue;
        const qint64 start = entry.startAt->toMSecsSinceEpoch();
        const auto after = std::upper_bound(dayStarts.cbegin(), dayStarts.cend(), start);
        if (after != dayStarts.cbegin() && after != dayStarts.cend())
            days[after - dayStarts.cbegin() - 1].append({entry.key, *entry.startAt, entry.dueAt});
    }
    qsizetype placed = 0;
    for (const QList<CalendarLayoutEntry>& day : std::as_const(days))
        placed += calendarColumns(day).size();
    return placed;
}

struct Fixture {
    QList<Item> all = items();
    QSet<QString> ids;
    QList<CalendarEntry> server;
    // The 42 midnights of the grid in Berlin and the end of its last day.
    QList<qint64> dayStarts;

    Fixture()
    {
        for (const Item& item : all)
            ids.insert(item.id);
        server = serverRows(CalendarExpand::entries(all, gridStart, gridEnd, now, {}, QTimeZone::utc()));
        const Calendar berlin(QTimeZone("Europe/Berlin"));
        for (int day = 0; day <= 42; ++day)
            dayStarts.append(berlin.addingDays(day, gridStart)->toMSecsSinceEpoch());
    }

};

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace calendar_bench

using namespace calendar_bench;

static void CalendarMonthView(benchmark::State& state)
{
    const Fixture fixture;
    qsizetype shown = 0;
    qsizetype placed = 0;
    // The three steps of a view: expansion, merge, layout.
    double stepMs[3] = {0, 0, 0};
    QList<CalendarEntry> view;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        QList<CalendarEntry> local = CalendarExpand::entries(fixture.all, gridStart, gridEnd, now, {}, QTimeZone::utc());
        stepMs[0] += millisecondsSince(start);
        start = std::chrono::steady_clock::now();
        view = CalendarExpand::merge(std::move(local), fixture.server, fixture.ids);
        stepMs[1] += millisecondsSince(start);
        start = std::chrono::steady_clock::now();
        placed = layOut(view, fixture.dayStarts);
        stepMs[2] += millisecondsSince(start);
        shown = view.size();
        benchmark::DoNotOptimize(placed);
    }
    const double iterations = double(state.iterations());
    const double perView = (stepMs[0] + stepMs[1] + stepMs[2]) / iterations;

    // The baseline: copying as many entries one by one, nothing computed.
    const QList<CalendarEntry> source = view;
    double copyMs = 0;
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        QList<CalendarEntry> copy;
        copy.reserve(source.size());
        for (const CalendarEntry& entry : source)
            copy.append(entry);
        benchmark::DoNotOptimize(copy.data());
        copyMs += millisecondsSince(start);
    }
    const double perCopy = copyMs / double(state.iterations());

    state.counters["entries"] = double(shown);
    state.counters["timed"] = double(placed);
    state.counters["expand_ms"] = stepMs[0] / iterations;
    state.counters["merge_ms"] = stepMs[1] / iterations;
    state.counters["layout_ms"] = stepMs[2] / iterations;
    state.counters["view_ms"] = perView;
    state.counters["copy_ms"] = perCopy;
    state.counters["view/copy"] = perView / perCopy;
}
BENCHMARK(CalendarMonthView)->Unit(benchmark::kMillisecond)->MinTime(2);
