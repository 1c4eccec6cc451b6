/*
 * Tests the energy balance, its chip and the history of operations. The history route answers from
 * a table of pages by cursor, which a test may change between requests, and the cursors asked for
 * are read back to prove what was loaded and when. The models are driven directly for paging and
 * for unchanged answers; the sheet and the chip are shown as widgets over the same models. For the
 * chip, a rise in the balance becomes a gain, which waits for flying sparks, shows as a badge and
 * then goes.
 */
#include "DozudOru/energy/EnergyChip.h"
#include "DozudOru/energy/EnergyEnvironment.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/energy/EnergyHistoryListModel.h"
#include "DozudOru/energy/EnergyHistoryModel.h"
#include "DozudOru/energy/EnergyHistoryView.h"
#include "DozudOru/energy/EnergyModel.h"
#include "DozudOru/mainwindow/ListEmptyState.h"
#include "DozudOru/tests/energy/LoopbackAppData.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/SpringValue.h"
#include "l10n/generated/Energy.h"
#include "testing/WaitFor.h"

#include <QtCore/QUrlQuery>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtCore/QVariantAnimation>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace energy_history_test {

using loopback_app_data::LoopbackAppDataTest;

// Two tests name their model "history" too, which hides this constant inside them; they count
// requests through cursorsAsked(), which still sees it.
const QString history = QStringLiteral("GET /api/v1/me/energy/history");

// A page of `count` operations numbered from `first`, with its next cursor.
QByteArray page(int first, int count, const char* next)
{
    // The ids make overlaps and gaps visible: page(60, 5, nullptr) holds e60 to e64 and, without a
    // cursor, is the last page.
    QJsonArray items;
    for (int i = first; i < first + count; ++i) {
        items.append(QJsonObject{{"id", QStringLiteral("e%1").arg(i)}, {"kind", "earn"}, {"amount", 3},
                                 {"reason", "task:item.done"}, {"createdAt", "2026-03-01T09:00:00Z"}});
    }
    QJsonObject object{{"items", items}};
    // A null `next` leaves the key out altogether instead of writing an empty cursor.
    if (next)
        object.insert("nextCursor", QString::fromLatin1(next));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Serves the history by cursor and records which cursors were asked for.
class EnergyHistory : public LoopbackAppDataTest {
protected:
    // The pages by cursor ("" for the first); a cursor in `failing` fails.
    QHash<QString, QByteArray> pages;
    QSet<QString> failing;

    void SetUp() override
    {
        // The base sets up first, so the route is added to a fixture that is ready.
        LoopbackAppDataTest::SetUp();
        // The tables are read at each request, not when the route is added, so a test can change a
        // page or lift a failure between two loads.
        routes.insert(history, [this](const LoopbackServer::Request& request) {
            const QUrlQuery query(request.url());
            // The first request has no cursor, which reads as an empty string and so finds the
            // page stored under "".
            const QString cursor = query.queryItemValue(QStringLiteral("cursor"));
            if (failing.contains(cursor))
                return Response::json(503, R"({"error":{"code":"unavailable","message":"Down"}})");
            // A cursor without a stored page gets an empty last page, so a test that stores
            // nothing has an empty history.
            return Response::json(200, pages.value(cursor, page(0, 0, nullptr)));
        });
    }
    // The cursors in the order asked, "" for a load from the top. Each request is also checked for
    // its page size of 30.
    QStringList cursorsAsked() const
    {
        QStringList cursors;
        for (const LoopbackServer::Request& request : requestsTo(history)) {
            const QUrlQuery query(request.url());
            EXPECT_EQ(query.queryItemValue(QStringLiteral("limit")), QStringLiteral("30"));
            cursors.append(query.queryItemValue(QStringLiteral("cursor")));
        }
        return cursors;
    }
};

TEST_F(EnergyHistory, PagesThroughTheCursorAndRetriesTheFailedPage)
{
    pages.insert("", page(0, 30, "c2"));
    pages.insert("c2", page(30, 30, "c3"));
    pages.insert("c3", page(60, 5, nullptr));
    failing.insert("c3");
    // The return type is written out because a lambda would otherwise deduce a value and hand back
    // a copy of the client.
    EnergyHistoryModel history([this]() -> const ZazorClient& { return data->client(); });
    runTask(history.reload());
    runTask(history.loadPage());
    runTask(history.loadPage());
    // 30 + 30 rows from the first two pages; the failed third adds none and keeps its cursor for
    // another try.
    EXPECT_EQ(history.entries().size(), 60) << "the loaded rows stay";
    EXPECT_TRUE(history.failed());
    EXPECT_TRUE(history.hasMore());

    failing.clear();
    runTask(history.loadPage());
    EXPECT_FALSE(history.failed());
    // The retry adds the last 5 rows to the 60 without loading those again.
    EXPECT_EQ(history.entries().size(), 65);
    EXPECT_FALSE(history.hasMore());
    // The last page asks for nothing more, however often the end shows.
    runTask(history.loadPage());
    // Five loads, four requests: "c3" appears twice for the failure and its retry, and the load
    // after the last page sends nothing.
    EXPECT_EQ(cursorsAsked(), (QStringList{"", "c2", "c3", "c3"}));
}

TEST_F(EnergyHistory, APageOfAnEarlierReloadIsDropped)
{
    pages.insert("", page(0, 2, "c2"));
    pages.insert("c2", page(100, 30, "c3"));
    EnergyHistoryModel history([this]() -> const ZazorClient& { return data->client(); });
    runTask(history.reload());
    // The second page is on its way when the balance changes.
    QCoro::Task<> late = history.loadPage();
    // The task has started without being awaited: loadPage() runs up to its first wait as soon as
    // it is called. Holding it in `late` keeps it in progress while the reload below overtakes it.
    EXPECT_TRUE(history.isLoading());
    // The top page now has other ids, e50 to e52, so rows of the old list could not pass for new
    // ones.
    pages.insert("", page(50, 3, nullptr));
    runTask(history.reload());
    ASSERT_TRUE(waitFor([&] { return !history.isLoading() && history.entries().size() == 3; }));
    // Lets the overtaken load finish before the rows are read, so that adding its e100 to e129
    // late would show.
    runTask(std::move(late));
    QStringList ids;
    for (const auto& entry : history.entries())
        ids.append(entry.id);
    EXPECT_EQ(ids, (QStringList{"e50", "e51", "e52"}));
    EXPECT_FALSE(history.hasMore());
    // The dropped page was requested, and its cursor "c3" was not followed: the reload starts from
    // the top.
    EXPECT_EQ(cursorsAsked(), (QStringList{"", "c2", ""}));
}

TEST(EnergyHistoryRows, AmountsAndReasons)
{
    EXPECT_EQ(EnergyHistoryListModel::amountText(12), QStringLiteral("+12"));
    // Zero takes the minus, as only amounts above it get a plus. The sign is U+2212 and not a
    // hyphen; the escape ends after four digits, so the last 0 is the amount.
    EXPECT_EQ(EnergyHistoryListModel::amountText(0), QStringLiteral("\u22120"));
    EXPECT_EQ(EnergyHistoryListModel::amountText(-15), QStringLiteral("\u221215"));
}

// The time of a row is written as the system's locale writes it, whatever
// the interface language: its month names and its clock.
TEST(EnergyHistoryRows, TimesFollowTheGivenLocaleInTheLocalZone)
{
    // Built in the machine's own zone and passed on in UTC, so the expected 15:05 holds in
    // whatever zone the test runs.
    const QDateTime local(QDate(2026, 12, 18), QTime(15, 5));
    const QDateTime at = local.toUTC();
    // Each locale in its own order of day, month and time, with its own
    // words between them.
    const struct {
        // The English time has a narrow no-break space, U+202F, before PM; an ordinary space there
        // would not match.
        QLocale locale;
        const char* text;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "December 18 at 3:05\u202FPM"},
        {QLocale(QLocale::Russian, QLocale::Russia), "18 декабря в 15:05"},
        {QLocale(QLocale::Kazakh, QLocale::Kazakhstan), "18 желтоқсан, 15:05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnergyHistoryListModel::timeText(at, c.locale), QString::fromUtf8(c.text)) << c.text;
}

TEST_F(EnergyHistory, TheSheetShowsTheBalanceTheRowsAndAnEmptyHistory)
{
    // Not refreshed yet, so its balance is unknown, which is different from a balance of 0.
    EnergyModel energy;
    {
        // The scope ends the first view before the second is made, so it cannot add requests to
        // the count at the end.
        EnergyHistoryView view(*data, &energy, {});
        view.resize(480, 600);
        view.show();
        ASSERT_TRUE(waitFor([&] { return requestsTo(history).size() == 1 && !view.model().isLoading(); }));
        EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("energy.history.balanceRow"))->isVisible())
            << "no balance known: no balance row";
        EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("energy.history.empty"))->text(), L10n::Energy::empty());
    }
    reply("GET /api/v1/me/energy", 200, R"({"balance":52})");
    // The balance comes from the energy model and not from the history, so it is loaded before the
    // second view opens.
    runTask(energy.refresh(data->client(), QStringLiteral("acc1")));
    pages.insert("", page(0, 2, nullptr));
    EnergyHistoryView view(*data, &energy, {});
    view.resize(480, 600);
    view.show();
    ASSERT_TRUE(waitFor([&] { return view.list()->model()->rowCount() == 2; }));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("energy.history.balance"))->text(), QStringLiteral("52"));
    // The row shows a text for its reason; the code "task:item.done" from the service is not what
    // is displayed.
    EXPECT_EQ(view.list()->model()->index(0, 0).data().toString(), L10n::Energy::Reasons::itemDone());
    // Whatever may move the balance loads the list again from the top.
    data->raise(AppData::Revision::energy);
    // One request from the first view, one from the second, and one for the raised revision.
    ASSERT_TRUE(waitFor([&] { return requestsTo(history).size() == 3; }));
}

// An answer that repeats the known balance and rewards tells no one: the
// chip is not drawn again for it.
TEST_F(EnergyHistory, AnUnchangedAnswerChangesNothing)
{
    EnergyModel energy;
    QSignalSpy changes(&energy, &EnergyModel::changed);
    const char* answers[] = {R"({"balance":40})", R"({"balance":40})",
                             R"({"balance":40,"next":{"item":2,"assignment":3,"minAgeMinutes":5}})",
                             R"({"balance":40,"next":{"item":2,"assignment":3,"minAgeMinutes":5}})"};
    // Running totals of the signal: the first balance counts 1, its repeat adds nothing, the
    // rewards arriving make it 2, and their repeat leaves it at 2.
    const int expected[] = {1, 1, 2, 2};
    for (int i = 0; i < 4; ++i) {
        reply("GET /api/v1/me/energy", 200, answers[i]);
        runTask(energy.refresh(data->client(), QStringLiteral("acc1")));
        EXPECT_EQ(changes.count(), expected[i]) << answers[i];
    }
    EXPECT_EQ(energy.balance(), 40);
    // The balance went from unknown to 40 and stayed there, and neither is a gain.
    EXPECT_FALSE(energy.gain());
}

// A shown window holding a chip over its own energy and flight.
struct ChipWindow {
    ChipWindow(AppData* data, Clock* clock) : energy(nullptr, clock)
    {
        // The chip is given nothing but its parent, so the energy and the flight reach it through
        // the environment installed on the window beforehand.
        EnergyEnvironment::install(&window, {data, &energy, &flight});
        chip = new EnergyChip(&window);
        window.resize(300, 60);
        window.show();
    }
    // The order of the fields matters: members are destroyed from the last to the first, so the
    // window and the chip it owns go before the energy and the flight they use.
    EnergyModel energy;
    EnergyFlight flight;
    QWidget window;
    EnergyChip* chip = nullptr;
};

TEST_F(EnergyHistory, TheChipShowsTheBalanceAndItsGainAfterTheSparks)
{
    ChipWindow shown(data.get(), &clock);
    EnergyModel& energy = shown.energy;
    EnergyFlight& flight = shown.flight;
    EnergyChip* chip = shown.chip;
    EXPECT_FALSE(chip->isVisible()) << "no empty chip is laid out while the balance is asked for";
    settle();
    EXPECT_FALSE(chip->isVisible()) << "no balance yet: no chip";

    reply("GET /api/v1/me/energy", 200, R"({"balance":40})");
    runTask(energy.refresh(data->client(), QStringLiteral("acc1")));
    ASSERT_TRUE(waitFor([&] { return chip->isVisible(); }));
    EXPECT_EQ(chip->accessibleName(), L10n::Energy::balance(QStringLiteral("40")));
    EXPECT_FALSE(chip->showsBadge()) << "a first balance is no gain";
    // Nobody sets the target in this test: the chip reports its bolt's place itself once it is
    // laid out, and the sparks fly there.
    ASSERT_TRUE(flight.target());
    EXPECT_EQ(*flight.target(), chip->boltInWindow());

    // A gain with sparks in the air: the badge waits for them, then shows.
    flight.setOrigin(QPointF(10, 50), clock.now());
    reply("GET /api/v1/me/energy", 200, R"({"balance":52})");
    runTask(energy.refresh(data->client(), QStringLiteral("acc1")));
    // The test starts the flight by hand with the model's own gain, 52 - 40 = 12. Origin and gain
    // read the same clock, so the click is recent enough for sparks.
    flight.gain(false, energy.gain()->amount, clock.now());
    settle();
    EXPECT_FALSE(chip->showsBadge());
    ASSERT_TRUE(waitFor([&] { return chip->showsBadge(); })) << "shown once the sparks landed";
    EXPECT_EQ(chip->accessibleDescription(), L10n::Energy::gained(QStringLiteral("12")));
    ASSERT_TRUE(waitFor([&] { return !energy.gain(); })) << "gone after 2.2 s";

    // A decrease shows the new balance and no badge.
    reply("GET /api/v1/me/energy", 200, R"({"balance":-3})");
    // From 52 down to -3: the name follows the balance below zero, and a fall makes no gain.
    runTask(energy.refresh(data->client(), QStringLiteral("acc1")));
    settle();
    EXPECT_EQ(chip->accessibleName(), L10n::Energy::balance(QStringLiteral("-3")));
    EXPECT_FALSE(chip->showsBadge());

    QTest::mouseClick(chip, Qt::LeftButton);
    // The click opens the history in the chip's sheet host, where the dialog exists only once it
    // has been opened.
    ASSERT_TRUE(waitFor([&] { return chip->historyHost()->dialog() != nullptr; }));
    EXPECT_NE(chip->historyHost()->dialog()->findChild<EnergyHistoryView*>(), nullptr);
}

// With motion on, a gain's badge grows in from its centre on its spring and
// fades out keeping its room until it is gone; the digits roll to the new
// balance.
TEST_F(EnergyHistory, TheBadgeComesAndGoesOnItsSpringAndTheDigitsRoll)
{
    // The switch is static and thus shared by the whole program, so the end of the test turns it
    // off again.
    Animations::setEnabled(true);
    ChipWindow shown(data.get(), &clock);
    EnergyModel& energy = shown.energy;
    EnergyChip* chip = shown.chip;
    reply("GET /api/v1/me/energy", 200, R"({"balance":40})");
    runTask(energy.refresh(data->client(), QStringLiteral("acc1")));
    ASSERT_TRUE(waitFor([&] { return chip->isVisible(); }));
    EXPECT_NE(chip->digitsRoll().state(), QAbstractAnimation::Running) << "a first balance does not roll";
    // The width without a badge, compared below with the width while it is in and after it has
    // left.
    const int narrow = chip->sizeHint().width();

    reply("GET /api/v1/me/energy", 200, R"({"balance":52})");
    runTask(energy.refresh(data->client(), QStringLiteral("acc1")));
    ASSERT_TRUE(waitFor([&] { return chip->showsBadge(); }));
    EXPECT_EQ(chip->digitsRoll().state(), QAbstractAnimation::Running);
    SpringValue& badge = chip->badgeMotion();
    ASSERT_TRUE(badge.running());
    // Paused, so that the test and not the passing time sets the position: a tenth of the way in,
    // the badge is between hidden and full.
    badge.animation().pause();
    badge.animation().setCurrentTime(badge.animation().duration() / 10);
    EXPECT_GT(badge.at(), 0);
    EXPECT_LT(badge.at(), 1);
    // Jumping to the full duration ends the animation and leaves the value at exactly 1, with the
    // badge at its full width.
    badge.animation().setCurrentTime(badge.animation().duration());
    EXPECT_DOUBLE_EQ(badge.at(), 1);
    const int wide = chip->sizeHint().width();
    EXPECT_GT(wide, narrow);

    // showsBadge() turns false when the badge starts to leave, not when it has left; the spring
    // still runs after it.
    ASSERT_TRUE(waitFor([&] { return !chip->showsBadge(); })) << "gone after 2.2 s";
    EXPECT_TRUE(badge.running()) << "it fades out";
    EXPECT_EQ(chip->sizeHint().width(), wide) << "keeping its room while it leaves";
    ASSERT_TRUE(waitFor([&] { return !badge.running(); }));
    // The room is given back once the spring has stopped, so the chip narrows in one step after
    // the fade.
    EXPECT_EQ(chip->sizeHint().width(), narrow);
    Animations::setEnabled(false);
}

}  // namespace energy_history_test
