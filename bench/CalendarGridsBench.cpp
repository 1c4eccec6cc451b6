#include "DozudOru/app/AppData.h"
#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/calendar/grids/CalendarMonthGrid.h"
#include "DozudOru/calendar/grids/WeekGridTimedArea.h"
#include "ZazorKit/calendar/CalendarExpand.h"
#include "api/records/Item.h"
#include "bench/BenchApplication.h"
#include "design-system/TypeScale.h"
#include "l10n/engine/L10n.h"
#include "store/LocalStore.h"
#include "testing/RunTask.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimeZone>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

// Each screen beside the least work that shows the same, in the same
// iterations, with the ratio printed:
// - the week grid's hours with 300 timed entries (clusters of overlapping
//   cards, outside events among them), painted offscreen from its kept
//   layout, beside a plain QPainter filling the same card rectangles and
//   drawing the same titles and time labels; the layout itself is timed as
//   well;
// - switching the month grid forward and back with 500 repeating events in
//   the local store (daily, weekly, every fourth week, monthly, yearly):
//   each switch expands the events over the new six weeks and draws the grid
//   offscreen, beside expanding the same series over the same days alone.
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

double millisecondsSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// What a card shows: its rectangle, title and time label.
struct PlainCard {
    QRectF rect;
    QString title;
    QString time;
};

QList<PlainCard> plainCards(const QList<WeekGridLayout::Card>& cards)
{
    const QLocale locale = L10n::formattingLocale();
    QList<PlainCard> out;
    for (const WeekGridLayout::Card& card : cards) {
        QString title;
        QDateTime start;
        QDateTime end;
        if (card.entry) {
            title = card.entry->title;
            start = card.entry->startAt.value_or(card.entry->dueAt);
            end = card.entry->dueAt;
        } else if (card.event) {
            title = card.event->title;
            start = *card.event->start;
            end = card.event->end.value_or(start);
        }
        const QString time = locale.toString(start.toTimeZone(zone).time(), QLocale::ShortFormat) + u'–'
            + locale.toString(end.toTimeZone(zone).time(), QLocale::ShortFormat);
        out << PlainCard{card.rect, title, time};
    }
    return out;
}

// The same hour lines, card rectangles, titles and time labels drawn
// straight with QPainter, nothing kept between frames.
void paintPlain(QImage& image, const QList<PlainCard>& cards)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), Qt::white);
    for (int h = 0; h < 24; ++h)
        p.fillRect(QRectF(48, h * 48, image.width() - 48, 0.5), Qt::lightGray);
    const QFont font = TypeScale::font(TypeScale::Style::caption);
    p.setFont(font);
    for (const PlainCard& card : cards) {
        p.fillRect(card.rect, QColor(0, 122, 255, 60));
        p.setPen(Qt::black);
        const QRectF text = card.rect.adjusted(4, 2, -4, -2);
        p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, card.title);
        p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, card.time);
    }
    for (int h = 0; h < 24; ++h)
        p.drawText(QRectF(0, h * 48, 48, 48), Qt::AlignLeft | Qt::AlignTop, QString::asprintf("%02d:00", h));
}

// Painting the kept layout, laying it out again, and the plain painter, per
// iteration; the ratio is painting against the plain painter.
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
    WeekGridLayout::Input input = week(entries);
    area.setInput(input);
    const QList<PlainCard> plain = plainCards(area.cards());
    double paintMs = 0;
    double layoutMs = 0;
    double plainMs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        area.render(&image);
        const double one = millisecondsSince(timer);
        paintMs += one;
        state.SetIterationTime(one / 1e3);
        timer.start();
        paintPlain(image, plain);
        plainMs += millisecondsSince(timer);
        // A new selection lays the cards out again.
        input.selected = input.selected ? std::nullopt : std::optional<QString>(QStringLiteral("e0"));
        timer.start();
        area.setInput(input);
        layoutMs += millisecondsSince(timer);
        benchmark::DoNotOptimize(image.bits());
    }
    const double runs = double(state.iterations());
    state.counters["cards"] = double(area.cards().size());
    state.counters["paint_ms"] = paintMs / runs;
    state.counters["plain_ms"] = plainMs / runs;
    state.counters["layout_ms"] = layoutMs / runs;
    state.counters["ratio"] = plainMs > 0 ? paintMs / plainMs : 0;
}

void BM_WeekGridEmpty(benchmark::State& state)
{
    drawWeek(state, 0);
}
BENCHMARK(BM_WeekGridEmpty)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WeekGrid300Timed(benchmark::State& state)
{
    drawWeek(state, timedEntries);
}
BENCHMARK(BM_WeekGrid300Timed)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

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

// The first instant of the grid's days and the last of its last day.
std::pair<QDateTime, QDateTime> gridRange(const CalendarModel& model)
{
    const QList<QDateTime> days = model.gridDays();
    const QDateTime end = model.calendar().addingDays(1, days.last()).value_or(days.last()).addSecs(-1);
    return {days.first(), end};
}

// A month switch (expansion, merge, drawing) and the expansion of the same
// series over the same days alone, per iteration.
void switchMonths(benchmark::State& state, int events)
{
    benchApplication();
    GalleryWorkspace workspace;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    workspace.service().answer(QStringLiteral("GET /api/v1/calendar"), 200, R"({"entries":[],"external":[]})");
    workspace.service().answer(QStringLiteral("GET /api/v1/me/calendars"), 200, R"({"items":[]})");
    QList<Item> items;
    for (int i = 0; i < events; ++i) {
        items << repeatingItem(i, now);
        workspace.data().store().upsertItem(items.last());
    }
    CalendarModel model(workspace.data(), workspace.data().client(), now);
    model.startObserving();
    runTask(model.load());
    // The store's first read of the items takes turns of the event loop of
    // its own, a page a turn.
    QElapsedTimer waited;
    waited.start();
    while (events > 0 && model.entries().isEmpty() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    CalendarMonthGrid grid(model);
    grid.resize(monthSize);
    QImage image(monthSize, QImage::Format_ARGB32_Premultiplied);
    int step = 1;
    double monthMs = 0;
    double expandMs = 0;
    qsizetype expanded = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        model.moveMonth(step);
        step = -step;
        runTask(model.load());
        grid.render(&image);
        const double one = millisecondsSince(timer);
        monthMs += one;
        state.SetIterationTime(one / 1e3);
        benchmark::DoNotOptimize(image.bits());
        const auto [from, to] = gridRange(model);
        timer.start();
        const QList<CalendarEntry> alone = CalendarExpand::entries(items, from, to, now, {}, model.calendar().timeZone());
        expandMs += millisecondsSince(timer);
        expanded = alone.size();
    }
    const double runs = double(state.iterations());
    state.counters["entries"] = double(model.entries().size());
    state.counters["expanded"] = double(expanded);
    state.counters["month_ms"] = monthMs / runs;
    state.counters["expand_ms"] = expandMs / runs;
    state.counters["ratio"] = expandMs > 0 ? monthMs / expandMs : 0;
}

void BM_MonthSwitchEmpty(benchmark::State& state)
{
    switchMonths(state, 0);
}
BENCHMARK(BM_MonthSwitchEmpty)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MonthSwitch500Repeating(benchmark::State& state)
{
    switchMonths(state, repeatingEvents);
}
BENCHMARK(BM_MonthSwitch500Repeating)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace calendar_grids_bench
