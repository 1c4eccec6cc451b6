/*
 * Times work on a habits model filled from a generated page, then the decoding of circle and space
 * lists beside a bare JSON parse. The habit benchmarks share one Fixture, made on first use, whose
 * client answers from a stored page. Because the model is shared, marks made by one benchmark stay
 * in it for the next, until a load fetches the stored page again. The account benchmarks need no
 * model and build their bodies on each call, before the loop.
 */
#include "DozudOru/habits/HabitsModel.h"
#include "ZazorKit/habits/HabitFigures.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "bench/BenchApplication.h"
#include "testing/RunTask.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <benchmark/benchmark.h>

namespace habits_bench {

constexpr int habitCount = 50;
// 1,095 days with leap days left out, so 50 habits make 54,750 marks.
constexpr int days = 3 * 365;

// Fifty habits of every kind, each marked on every day of three years up
// to today.
QByteArray pageJson(const QString& today)
{
    const QStringList kinds{"build", "reduce", "quit"};
    // Matched to kinds by position, both indexed with h % 3: habit 3 is build and marked done,
    // habit 4 is reduce and marked none.
    const QStringList values{"done", "none", "none"};
    QJsonArray habits;
    QJsonArray marks;
    for (int h = 0; h < habitCount; ++h) {
        const QString id = QStringLiteral("h%1").arg(h);
        habits.append(QJsonObject{
            {"id", id}, {"spaceId", "s1"}, {"title", id}, {"kind", kinds[h % 3]}, {"icon", "leaf"}, {"target", 3},
            {"plan", QJsonArray()},
            {"privacy", QJsonObject{{"mode", "me"}, {"people", QJsonArray()},
                                    {"show", QJsonObject{{"name", true}, {"streak", true}, {"week", true}, {"slips", false}}}}},
            {"triggers", QJsonArray()}, {"createdAt", "2023-01-01T00:00:00.000Z"}});
        // Day 0 is today and the dates run backwards from it. Habits of kind reduce and quit slip
        // on days 4, 13, 22 and so on, 122 times each; h % 3 is 0 for build habits, so they never
        // slip and are done on every day.
        for (int d = 0; d < days; ++d)
            marks.append(QJsonObject{{"habitId", id}, {"date", HabitMath::addDays(today, -d)},
                                     {"value", d % 9 == 4 && h % 3 ? QStringLiteral("slip") : values[h % 3]}});
    }
    return QJsonDocument(QJsonObject{{"habits", habits}, {"marks", marks}, {"supported", QJsonArray()},
                                     {"sprouts", QJsonArray()}})
        .toJson(QJsonDocument::Compact);
}

// A model whose client answers on the device: the page, or a mark at once.
struct Fixture {
    // Declared before the model, so it is filled before the model's client can read it and
    // destroyed after it. The client's lambda reaches it through this, so a Fixture has to stay at
    // the address where it was built.
    QByteArray page;
    HabitsModel model;

    Fixture()
        : page(pageJson(HabitsModel::today())),
          model(ZazorClient(config(), nullptr).onDevice([this](ZazorClient::Request request) -> QCoro::Task<ZazorClient::Response> {
              // Only the method is looked at, not the path: every GET gets the whole page, and
              // every other request gets the same fixed mark, whatever habit and day it named.
              if (request.method == "GET")
                  co_return ZazorClient::Response{200, page};
              co_return ZazorClient::Response{200, R"({"mark":{"habitId":"h0","date":"2000-01-01","value":"done"},"energy":1})"};
          }),
                true)
    {
        // Run within the constructor, so that page() and active() have data for the benchmarks
        // that use them without loading first.
        runTask(model.load());
    }

    static ZazorClient::Config config()
    {
        ZazorClient::Config config;
        config.baseURL = QUrl(QStringLiteral("https://service.test/"));
        config.platform = QStringLiteral("macos");
        config.analyticsAllowed = [] { return false; };
        return config;
    }
};

Fixture& fixture()
{
    // Comes before the static below, so the application is set up by the time the first call
    // builds the model.
    benchApplication();
    // Allocated and never deleted, so the model's destructor does not run while the program's
    // statics are being torn down.
    static Fixture* made = new Fixture;
    return *made;
}

}  // namespace habits_bench

// The baseline: counting each habit's marks in the page, nothing more.
static void HabitsCountMarks(benchmark::State& state)
{
    const Components::Schemas::HabitsPage& page = *habits_bench::fixture().model.page();
    // Each habit scans all the marks, 50 times 54,750 or about 2.7 million comparisons. Every mark
    // belongs to one habit, so the count ends at 54,750.
    for (auto _ : state) {
        int counted = 0;
        for (const Components::Schemas::Habit& habit : page.habits)
            for (const Components::Schemas::HabitMark& mark : page.marks)
                counted += mark.habitId == habit.id;
        benchmark::DoNotOptimize(counted);
    }
}
BENCHMARK(HabitsCountMarks)->Unit(benchmark::kMillisecond);

// Every habit's figures and status line, as each publication works them out.
static void HabitsLines(benchmark::State& state)
{
    const HabitsModel& model = habits_bench::fixture().model;
    for (auto _ : state) {
        qsizetype length = 0;
        // active() is called again in every pass, so its cost is part of the figure.
        for (const HabitsModel::Habit& habit : model.active())
            length += model.lineText(habit).size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(HabitsLines)->Unit(benchmark::kMillisecond);

// A load: the page decoded, then published for the widgets.
static void HabitsLoad(benchmark::State& state)
{
    HabitsModel& model = habits_bench::fixture().model;
    // The stored page does not change between passes, so every load is given the same bytes.
    for (auto _ : state)
        runTask(model.load());
}
BENCHMARK(HabitsLoad)->Unit(benchmark::kMillisecond);

// A mark of today: the optimistic change, its publication and the answer.
static void HabitsMark(benchmark::State& state)
{
    HabitsModel& model = habits_bench::fixture().model;
    // Copied once before the loop, so every pass hands mark() the same habit record, not one
    // refreshed by the marks before it. first() needs at least one active habit.
    const HabitsModel::Habit habit = model.active().first();
    const QString today = HabitsModel::today();
    bool done = false;
    for (auto _ : state) {
        // Flipped before each call, so the marks go done, skip, done: each pass asks for a value
        // other than the one before.
        done = !done;
        benchmark::DoNotOptimize(runTask(model.mark(habit, today,
                                                    done ? std::optional(Components::Schemas::HabitMarkValue::done)
                                                         : std::optional(Components::Schemas::HabitMarkValue::skip))));
    }
}
BENCHMARK(HabitsMark)->Unit(benchmark::kMillisecond);

namespace account_bench {

QByteArray circlesJson()
{
    // 500 circles of four members give 2,000 nested records to decode; u0, the owner, is among the
    // members of each.
    QJsonArray circles;
    for (int i = 0; i < 500; ++i) {
        QJsonArray members;
        for (int m = 0; m < 4; ++m)
            members.append(QJsonObject{{"userId", QStringLiteral("u%1").arg(m)}, {"role", "member"},
                                       {"status", "active"}, {"name", QStringLiteral("Member %1").arg(m)}});
        circles.append(QJsonObject{{"id", QStringLiteral("c%1").arg(i)}, {"kind", "family"},
                                   {"name", QStringLiteral("Circle %1").arg(i)}, {"ownerId", "u0"},
                                   {"fundBalance", 120}, {"seatsLimit", 6}, {"members", members}});
    }
    return QJsonDocument(circles).toJson(QJsonDocument::Compact);
}

QByteArray spacesJson()
{
    // Each space nests an owner object and a list of modules, so the decoder handles more than
    // flat fields.
    QJsonArray spaces;
    for (int i = 0; i < 1000; ++i)
        spaces.append(QJsonObject{{"id", QStringLiteral("s%1").arg(i)}, {"name", QStringLiteral("Island %1").arg(i)},
                                  {"kind", "home"}, {"owner", QJsonObject{{"kind", "user"}, {"id", "u0"}}},
                                  {"modules", QJsonArray{"finance"}}, {"encMode", "none"}, {"keyEpoch", 0},
                                  {"memberScope", "all"}});
    return QJsonDocument(spaces).toJson(QJsonDocument::Compact);
}

}  // namespace account_bench

// The baselines: the same bytes parsed into Qt's JSON values only.
static void CirclesParseJson(benchmark::State& state)
{
    // Made before the loop, so only the parsing is timed; CirclesDecode builds an equal body for
    // itself.
    const QByteArray body = account_bench::circlesJson();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body).array().size());
}
BENCHMARK(CirclesParseJson)->Unit(benchmark::kMillisecond);

static void CirclesDecode(benchmark::State& state)
{
    const QByteArray body = account_bench::circlesJson();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonReader::decode<QList<FamilyCircle>>(body).size());
}
BENCHMARK(CirclesDecode)->Unit(benchmark::kMillisecond);

static void SpacesParseJson(benchmark::State& state)
{
    const QByteArray body = account_bench::spacesJson();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body).array().size());
}
BENCHMARK(SpacesParseJson)->Unit(benchmark::kMillisecond);

static void SpacesDecode(benchmark::State& state)
{
    const QByteArray body = account_bench::spacesJson();
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(JsonReader::decode<QList<Space>>(body).size());
        } catch (const std::exception& error) {
            // Marks this benchmark as failed with the decoder's message and lets the others run.
            // The library does not leave the loop by itself after this call, so the break has to
            // follow.
            state.SkipWithError(error.what());
            break;
        }
    }
}
BENCHMARK(SpacesDecode)->Unit(benchmark::kMillisecond);
