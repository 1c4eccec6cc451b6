/*
 * Measures what drawing a widget adds to reading its data. `storedSnapshot` builds the JSON once,
 * before the loop. Each iteration then parses it alone, and after that parses it again, builds the
 * view and paints it, with the second stretch reported as the iteration time.
 */
#include "DozudOruWidgets/views/TodayWidgetView.h"
#include "ZazorKit/exchange/WidgetSnapshot.h"
#include "bench/BenchApplication.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

// Drawing the large Today widget from a stored snapshot of 50 tasks (read,
// built and painted into an image) beside reading the same snapshot alone,
// in the same iterations; the ratio is the figure to watch.
namespace widgets_bench {

// A fixed clock keeps the data the same on every run. Tasks fall due 15 minutes apart, from 07:45
// for task 0 to 20:00 for task 49. Task 5 is due at exactly 09:00, so the five before it are the
// overdue ones.
QByteArray storedSnapshot()
{
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC);
    QList<WidgetSnapshot::Entry> open;
    for (int i = 0; i < 50; ++i) {
        WidgetSnapshot::Entry e;
        e.id = QStringLiteral("task%1").arg(i);
        e.title = QStringLiteral("Task number %1 with a longer title").arg(i);
        e.dueAt = now.addSecs(qint64(i - 5) * 900);
        e.hasClock = true;
        e.overdue = i < 5;
        e.ownerId = QStringLiteral("T1");
        e.version = 1;
        e.place = QStringLiteral("Office");
        open << e;
    }
    WidgetSnapshot s(now, QStringLiteral("en"), open, {}, open.mid(0, 3));
    s.ownerId = QStringLiteral("T1");
    return QJsonDocument(s.toJson().toObject()).toJson(QJsonDocument::Compact);
}

void TodayWidgetRender(benchmark::State& state)
{
    benchApplication();
    const QByteArray bytes = storedSnapshot();
    // Allocated once and painted over in each iteration, so its allocation is in neither figure.
    QImage image(WidgetFamilies::size(WidgetFamily::large), QImage::Format_ARGB32_Premultiplied);
    double parse = 0, render = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const WidgetSnapshot alone = WidgetSnapshot::fromJson(QJsonDocument::fromJson(bytes).object());
        benchmark::DoNotOptimize(alone.open.size());
        parse += double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        // Parsed again on purpose: the render figure covers the whole way from bytes to pixels.
        // With 0.2 ms to parse and 1 ms to render, the ratio is 5, of which about 1 is the parsing
        // itself.
        const WidgetSnapshot read = WidgetSnapshot::fromJson(QJsonDocument::fromJson(bytes).object());
        TodayWidgetView view(ZazorEntry{read.createdAt, read}, WidgetFamily::large);
        view.render(&image);
        // Read while the view still exists, so destroying it is not counted.
        const double one = double(timer.nsecsElapsed()) / 1e6;
        render += one;
        state.SetIterationTime(one / 1e3);
    }
    const double runs = double(state.iterations());
    state.counters["parse_ms"] = parse / runs;
    state.counters["render_ms"] = render / runs;
    state.counters["ratio"] = parse > 0 ? render / parse : 0;
}
BENCHMARK(TodayWidgetRender)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace widgets_bench
