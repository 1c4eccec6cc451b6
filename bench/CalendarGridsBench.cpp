#include "DozudOru/app/AppData.h"
#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/calendar/grids/CalendarMonthGrid.h"
#include "DozudOru/calendar/grids/WeekGridTimedArea.h"
#include "api/records/Item.h"
#include "bench/BenchApplication.h"
#include "store/LocalStore.h"
#include "testing/RunTask.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QTimeZone>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

// Two figures, each beside its empty baseline in the same run:
// - drawing the week grid's hours offscreen with 300 timed entries in the
//   week (clusters of overlapping cards, outside events among them);
// - switching the month grid forward and back with 500 repeating events in
//   the local store (daily, weekly, every fourth week, monthly, yearly):
//   each switch expands the events over the new six weeks and draws the
//   grid offscreen.
namespace calendar_grids_bench {

using Freq = Recurrence::Freq;

constexpr int timedEntries = 300;
constexpr int repeatingEvents = 500;
const QSize gridSize(1100, 24 * 48);
const QSize monthSize(700, 520);
const QTimeZone zone("Europe/Berlin");

QDateTime dayStart(int day)
{
    return QDateTime(QDate(2026, 6, 1).addDays(day), QTime(0, 0), zone).toUTC();
}

WeekGridLayout::Input week(int entries)
{
    WeekGridLayout::Input input;
    for (int d = 0; d < 7; ++d)
        input.days << WeekGridLayout::Day{dayStart(d), {}, {}};
    for (int i = 0; i < entries; ++i) {
        const int day = i % 7;
        // Starts every 20 minutes from 07:00, 30 to 120 minutes long, so
        // that cards overlap in clusters of several.
        const QDateTime start = dayStart(day).addSecs(7 * 3600 + (i / 7) * 20 * 60);
        const QDateTime end = start.addSecs((30 + (i % 4) * 30) * 60);
        if (i % 10 == 9) {
            Components::Schemas::ExternalEvent event;
            event.key = QStringLiteral("x%1").arg(i);
            event.title = QStringLiteral("Outside %1").arg(i);
            event.start = start;
            event.end = end;
            input.days[day].outside << event;
            continue;
        }
        CalendarEntry entry;
        entry.key = QStringLiteral("e%1").arg(i);
        entry.itemId = entry.key;
        entry.title = QStringLiteral("Meeting number %1 with a longer title").arg(i);
        entry.startAt = start;
        entry.dueAt = end;
        entry.version = 1;
        entry.important = i % 5 == 0;
        input.days[day].locals << WeekGridLayout::Local{entry, {start, end}};
    }
    return input;
}

void drawWeek(benchmark::State& state, int entries)
{
    benchApplication();
    QList<QDateTime> days;
    for (int d = 0; d < 7; ++d)
        days << dayStart(d);
    WeekGridTimedArea area;
    area.setGeometryData(WeekGridGeometry(Calendar(zone), days));
    area.setNow([] { return dayStart(2).addSecs(15 * 3600); });
    area.setFixedSize(gridSize);
    QImage image(gridSize, QImage::Format_ARGB32_Premultiplied);
    const WeekGridLayout::Input input = week(entries);
    for (auto _ : state) {
        area.setInput(input);
        area.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["cards"] = double(area.cards().size());
}

void BM_WeekGridEmpty(benchmark::State& state)
{
    drawWeek(state, 0);
}
BENCHMARK(BM_WeekGridEmpty)->Unit(benchmark::kMillisecond);

void BM_WeekGrid300Timed(benchmark::State& state)
{
    drawWeek(state, timedEntries);
}
BENCHMARK(BM_WeekGrid300Timed)->Unit(benchmark::kMillisecond);

Item repeatingItem(int index, const QDateTime& around)
{
    Item item;
    item.id = QStringLiteral("rep-%1").arg(index, 5, 10, QLatin1Char('0'));
    item.spaceId = QStringLiteral("space-%1").arg(index % 12);
    item.type = ItemType::event;
    item.title = QStringLiteral("Event %1").arg(index);
    item.createdBy = QStringLiteral("gallery");
    item.createdAt = around.addDays(-200);
    item.updatedAt = item.createdAt;
    item.version = 3;
    Recurrence r;
    switch (index % 5) {
    case 0: r.freq = Freq::daily; break;
    case 1: r.freq = Freq::weekly; r.byWeekday = QList<qint64>{1, 3, 5}; break;
    case 2: r.freq = Freq::weekly; r.interval = 4; r.byWeekday = QList<qint64>{index % 7 + 1}; break;
    case 3: r.freq = Freq::monthly; break;
    case 4: r.freq = Freq::yearly; break;
    }
    const QDateTime due = around.addDays(-(index * 7) % 120).addSecs(8 * 3600 + (index % 52) * 900);
    item.recurrence = r;
    item.recurrenceBase = RecurrenceBase{due, due.addSecs(-3600)};
    item.dueAt = due;
    item.startAt = due.addSecs(-3600);
    return item;
}

void switchMonths(benchmark::State& state, int events)
{
    benchApplication();
    GalleryWorkspace workspace;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    workspace.service().answer(QStringLiteral("GET /api/v1/calendar"), 200, R"({"entries":[],"external":[]})");
    workspace.service().answer(QStringLiteral("GET /api/v1/me/calendars"), 200, R"({"items":[]})");
    for (int i = 0; i < events; ++i)
        workspace.data().store().upsertItem(repeatingItem(i, now));
    CalendarModel model(workspace.data(), workspace.data().client(), now);
    model.startObserving();
    runTask(model.load());
    CalendarMonthGrid grid(model);
    grid.resize(monthSize);
    QImage image(monthSize, QImage::Format_ARGB32_Premultiplied);
    int step = 1;
    for (auto _ : state) {
        model.moveMonth(step);
        step = -step;
        runTask(model.load());
        grid.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["entries"] = double(model.entries().size());
}

void BM_MonthSwitchEmpty(benchmark::State& state)
{
    switchMonths(state, 0);
}
BENCHMARK(BM_MonthSwitchEmpty)->Unit(benchmark::kMillisecond);

void BM_MonthSwitch500Repeating(benchmark::State& state)
{
    switchMonths(state, repeatingEvents);
}
BENCHMARK(BM_MonthSwitch500Repeating)->Unit(benchmark::kMillisecond);

} // namespace calendar_grids_bench
