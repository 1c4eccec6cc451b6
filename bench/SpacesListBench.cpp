/*
 * Measures building and painting the list from islands that are already loaded. The Fixture sends
 * 5,000 spaces as JSON through the gallery workspace's prepared answers and the model's own load,
 * once and off the clock. Each iteration then paints the plain list and the spaces list; the
 * SpacesModel stays the same throughout, while the row model, view and delegate are made anew.
 */
#include "DozudOru/spaces/SpacesListModel.h"
#include "DozudOru/spaces/SpacesModel.h"
#include "DozudOru/spaces/SpacesRowDelegate.h"
#include "api/records/Space.h"
#include "bench/BenchApplication.h"
#include "testing/RunTask.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QStringListModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>

#include <benchmark/benchmark.h>

#include <memory>

// Opening the spaces list at 5,000 islands (rows built from the model,
// first frame painted offscreen) beside a plain QListView painting the same
// titles, measured in the same iterations; the ratio is the figure to watch.
namespace spaces_list_bench {

constexpr int islands = 5000;
const QSize viewSize(420, 760);

struct Fixture {
    GalleryWorkspace workspace;
    std::unique_ptr<SpacesModel> model;
    QStringList titles;

    Fixture()
    {
        benchApplication();
        QJsonArray items;
        for (int i = 0; i < islands; ++i) {
            Space space;
            space.id = QStringLiteral("s%1").arg(i);
            space.name = QStringLiteral("Island number %1 with a longer name").arg(i);
            space.owner = {QStringLiteral("user"), QStringLiteral("u1")};
            space.kind = QStringLiteral("home");
            // Mixed rows: 715 favourites (0, 7, 14 and on) and 1,000 private islands, with both at
            // each multiple of 35.
            space.favorite = i % 7 == 0;
            space.encMode = i % 5 == 0 ? QStringLiteral("private") : QStringLiteral("shared");
            items.append(space.toJson());
        }
        // Both answers are put in place before load() runs; the circles are answered with an empty
        // list.
        workspace.service().answerItems(QStringLiteral("GET /api/v1/spaces"), items);
        workspace.service().answerItems(QStringLiteral("GET /api/v1/circles"), {});
        model = std::make_unique<SpacesModel>(workspace.data());
        runTask(model->load());
        // Titles are read back from the loaded model, so the plain list follows the model's own
        // order and count.
        for (const Space& space : model->spaces())
            titles.append(space.name);
    }
};

double paintPlain(const QStringList& titles)
{
    QElapsedTimer timer;
    timer.start();
    QStringListModel rows(titles);
    QListView view;
    view.setModel(&rows);
    view.resize(viewSize);
    view.grab();
    return timer.nsecsElapsed() / 1e6;
}

double paintSpaces(SpacesModel& model)
{
    QElapsedTimer timer;
    timer.start();
    SpacesListModel rows(model);
    QListView view;
    view.setModel(&rows);
    // A view does not own its item delegate; the parent makes this one go with the view, or each
    // iteration would leave one behind.
    view.setItemDelegate(new SpacesRowDelegate(&view));
    view.resize(viewSize);
    view.grab();
    return timer.nsecsElapsed() / 1e6;
}

void SpacesListOpens(benchmark::State& state)
{
    static Fixture& fixture = *new Fixture;
    double plain = 0;
    double spaces = 0;
    for (auto _ : state) {
        plain += paintPlain(fixture.titles);
        const double one = paintSpaces(*fixture.model);
        spaces += one;
        state.SetIterationTime(one / 1e3);
    }
    const double runs = double(state.iterations());
    state.counters["plain_ms"] = plain / runs;
    state.counters["spaces_ms"] = spaces / runs;
    // The ratio of the sums equals that of the means: 90 ms over 30 ms gives 3. A zero plain sum
    // gives 0 instead of a division by zero.
    state.counters["ratio"] = plain > 0 ? spaces / plain : 0;
}
BENCHMARK(SpacesListOpens)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace spaces_list_bench
