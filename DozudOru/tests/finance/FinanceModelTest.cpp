/*
 * Checks the finance model against a scripted service and a real store file: what a load lands,
 * what is kept when part of it fails, and how records made without a connection wait in the outbox
 * until they are sent. Tests make a second model over the same store to see what the first one
 * saved. A load sends the outbox before it reads, and lands the month's list before the recent and
 * the planned ones. The closing tests take in records left in a shared folder and read the
 * settings published there.
 */
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/finance/FinanceFixtures.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/finance/FinanceAutoRecord.h"
#include "ZazorKit/finance/FinanceAutoStore.h"
#include "api/finance/FinanceOperationDraft.h"
#include "api/schema/Schemas/CreateFinanceBudgetBody.h"
#include "store/sqlite/SqliteDatabase.h"
#include "store/sqlite/SqliteTransaction.h"

#include <QtCore/QJsonArray>
#include <QtTest/QSignalSpy>

namespace finance_model_test {

using namespace app_data_fixture;
using namespace finance_fixtures;

// Models come and go within a test while the store stays, so a new model plays the part of the
// next start of the program.
class FinanceModelTest : public AppDataTest {
protected:
    TempDir storeFolder;
    std::unique_ptr<LocalStore> store;

    void SetUp() override
    {
        AppDataTest::SetUp();
        store = LocalStore::open(storeFolder.filePath(QStringLiteral("store.sqlite")));
    }
    std::unique_ptr<FinanceModel> model(const QString& me = QStringLiteral("u1"))
    {
        return std::make_unique<FinanceModel>(client(), store.get(), me, &clock);
    }
    void answerLoad(const QByteArray& overview = overviewJson()) { finance_fixtures::answerLoad(service, overview); }
    // Writes the entries straight into the store, past any living model. A model restores its
    // outbox when it is made, so tests make the one they check after this call.
    void queue(FinanceModel& finance, const QStringList& ids)
    {
        FinanceOutbox outbox;
        for (const QString& id : ids)
            outbox.add(draft(), id, clock.now());
        store->setMeta(QStringLiteral("finance.outbox"), outbox.encoded());
        (void)finance;
    }
    // An entry that was refused shows its reason after an exclamation mark, so e2!reason is marked
    // while a bare e2 is still waiting to be sent.
    QStringList outboxIds(const FinanceModel& finance) const
    {
        QStringList ids;
        for (const FinanceOutbox::Entry& entry : finance.outbox().entries())
            ids.append(entry.id + (entry.failure ? QStringLiteral("!") + *entry.failure : QString()));
        return ids;
    }
    // Reads the ids out of the request bodies in the order they were sent.
    QStringList sentIds() const
    {
        QStringList ids;
        for (const ZazorClient::Request& request : service.requests) {
            if (ScriptedService::key(request) == u"POST /api/v1/finance/operations")
                ids.append(QJsonDocument::fromJson(request.body.value_or(QByteArray())).object().value(u"id").toString());
        }
        return ids;
    }
};

// The snapshot is restored whole or not at all, while the outbox lives under a key of its own and
// survives a snapshot that does not read. Lists that may be missing, budgets and piggy banks, come
// back empty instead of failing the rest.
TEST_F(FinanceModelTest, AStoreWithoutStateStartsEmptyAndABrokenSnapshotRestoresNothingButTheOutbox)
{
    {
        auto finance = model();
        EXPECT_FALSE(finance->overview().has_value());
        EXPECT_TRUE(finance->outbox().entries().isEmpty());
        EXPECT_FALSE(finance->baseAsset().has_value());
        EXPECT_TRUE(finance->activeAccounts().isEmpty());
    }
    queue(*model(), {QStringLiteral("q1")});
    // One malformed operation in the month fails the whole snapshot.
    store->setMeta(QStringLiteral("finance.snapshot"),
                   QStringLiteral(R"({"overview":%1,"rates":{},"month":[{"id":1}],"recent":[],"planned":[],"routes":[]})")
                       .arg(QString::fromUtf8(overviewJson())));
    auto broken = model();
    EXPECT_FALSE(broken->overview().has_value());
    EXPECT_EQ(outboxIds(*broken), QStringList{"q1"});

    // Without budgets and piggy banks it is still whole.
    store->setMeta(QStringLiteral("finance.snapshot"),
                   QStringLiteral(R"({"overview":%1,"rates":{"USD":"500"},"ratesBase":"KZT","month":[],"recent":[%2],"planned":[],"routes":[]})")
                       .arg(QString::fromUtf8(overviewJson()), QString::fromUtf8(operationJson("o9", "income", "100"))));
    auto old = model();
    ASSERT_TRUE(old->overview().has_value());
    EXPECT_EQ(old->recent().first().id, u"o9");
    EXPECT_TRUE(old->budgets().isEmpty());
    EXPECT_TRUE(old->piggies().isEmpty());
    EXPECT_EQ(old->rates().value(QStringLiteral("USD")), u"500");
}

// The outbox and the snapshot are read each on its own: an outbox whose
// row cannot be read (here a view that fails on it) still leaves the
// offline screen its snapshot.
TEST_F(FinanceModelTest, AnOutboxThatCannotBeReadStillRestoresTheSnapshot)
{
    queue(*model(), {QStringLiteral("q1")});
    store->setMeta(QStringLiteral("finance.snapshot"),
                   QStringLiteral(R"({"overview":%1,"rates":{},"month":[],"recent":[],"planned":[],"routes":[]})")
                       .arg(QString::fromUtf8(overviewJson())));
    // The table is put behind a view of the same name. SQLite's json() raises an error on the
    // malformed text, but CASE evaluates it only for the outbox's row, so reading the snapshot
    // through the view still works. The assertion below makes sure the trap really springs.
    store->database().write([](SqliteTransaction& tx) {
        tx.run("ALTER TABLE meta RENAME TO meta_rows");
        tx.run("CREATE VIEW meta AS SELECT key, CASE key WHEN 'finance.outbox' THEN json('{') ELSE value END AS value "
               "FROM meta_rows");
    });
    ASSERT_ANY_THROW(store->meta(QStringLiteral("finance.outbox")));

    auto finance = model();
    EXPECT_TRUE(finance->overview().has_value());
    EXPECT_TRUE(finance->outbox().entries().isEmpty()) << "an outbox that does not read counts as none";
}

// Of the three goals only g2 and g3 are marked as piggy banks, so two land and g2 is first. The
// second model sends no request here: what it has comes from the snapshot the load saved.
TEST_F(FinanceModelTest, ALoadLandsEverythingAndASecondModelReadsTheSameBack)
{
    answerLoad();
    service.answer("GET /api/v1/goals", 200,
                   "{\"items\":[" + goalJson("g1", false) + "," + goalJson("g2", true) + "," + goalJson("g3", true) + "]}");
    auto finance = model();
    runTask(finance->load());
    ASSERT_TRUE(finance->overview().has_value());
    EXPECT_FALSE(finance->loading());
    EXPECT_FALSE(finance->failure().has_value());
    EXPECT_EQ(finance->rates().value(QStringLiteral("USD")), u"512.5");
    EXPECT_EQ(finance->month().size(), 1);
    ASSERT_EQ(finance->piggies().size(), 2);
    EXPECT_EQ(finance->piggies().first().id, u"g2");
    EXPECT_EQ(finance->activeAccounts().size(), 2);
    // The month asks for its window; recent and planned for their pages.
    QStringList queries;
    for (const ZazorClient::Request& request : service.requests) {
        if (ScriptedService::key(request) == u"GET /api/v1/finance/operations")
            queries.append(request.url.query());
    }
    // The month, the recent and the planned list share one path and differ in their queries, so
    // they are told apart by them and by their order.
    ASSERT_EQ(queries.size(), 3);
    EXPECT_TRUE(queries[0].contains(u"from=") && queries[0].contains(u"limit=200"));
    EXPECT_EQ(queries[1], u"limit=30");
    EXPECT_TRUE(queries[2].contains(u"status=planned"));

    auto again = model();
    EXPECT_EQ(again->overview(), finance->overview());
    EXPECT_EQ(again->month(), finance->month());
    EXPECT_EQ(again->piggies(), finance->piggies());
    EXPECT_EQ(again->rates(), finance->rates());
    EXPECT_TRUE(again->archivedBudgets().isEmpty());
}

// A rate means something only against its base: 90 for a dollar in RUB would be misread in the
// overview's own currency, so the whole set is dropped.
TEST_F(FinanceModelTest, RatesOfAnotherBaseCountAsNone)
{
    answerLoad();
    service.answer("GET /api/v1/finance/rates", 200, R"({"base":"RUB","rates":{"USD":{"rate":"90","source":"cb"}}})");
    auto finance = model();
    runTask(finance->load());
    EXPECT_TRUE(finance->rates().isEmpty());
}

TEST_F(FinanceModelTest, AFailedLoadKeepsWhatWasThereAndSaysWhy)
{
    answerLoad();
    // A first model loads and saves a snapshot; the one under test restores it, which is where its
    // month comes from when its own load fails.
    runTask(model()->load());
    const std::optional<QString> stored = store->meta(QStringLiteral("finance.snapshot"));

    auto finance = model();
    service.routes.insert("GET /api/v1/finance", [](const ZazorClient::Request&) -> ZazorClient::Response {
        throw ZazorClient::NetworkError(NetworkFailure::hostNotFound, QStringLiteral("offline"));
    });
    QSignalSpy changes(finance.get(), &FinanceModel::changed);
    runTask(finance->load());
    EXPECT_TRUE(finance->offline());
    EXPECT_EQ(finance->failure(), u"This section needs a connection to the server");
    EXPECT_EQ(finance->month().size(), 1);

    // An answer with an error status still proves a connection, so offline goes down although the
    // load failed. The stored snapshot stays byte for byte as it was.
    service.answer("GET /api/v1/finance", 500, "{}");
    runTask(finance->load());
    EXPECT_FALSE(finance->offline());
    EXPECT_EQ(finance->failure(), u"Not saved — try again");
    EXPECT_EQ(store->meta(QStringLiteral("finance.snapshot")), stored);

    // The recent list failing after the month arrived: the month is new,
    // the rest stays, and the failure shows.
    answerLoad();
    service.answer("GET /api/v1/finance/operations", 200, pageJson({}));
    // The handler counts its calls: the first, for the month, gets an empty page and the later
    // ones fail. So month becomes empty while recent keeps its one record.
    service.routes.insert("GET /api/v1/finance/operations", [n = 0](const ZazorClient::Request&) mutable {
        return ++n == 1 ? ZazorClient::Response{200, pageJson({})} : ZazorClient::Response{500, "{}"};
    });
    runTask(finance->load());
    EXPECT_TRUE(finance->month().isEmpty());
    EXPECT_EQ(finance->recent().size(), 1);
    EXPECT_TRUE(finance->failure().has_value());
}

// The service's answers; while `held` is set, the month's list (the one of
// 200) waits until it opens.
struct MonthGate {
    std::optional<SharedOutcome<bool>> held;
};

// A free coroutine that takes its arguments by value, so that they live in its own frame while it
// waits. The caller's lambda may be gone by the time the gate opens.
QCoro::Task<ZazorClient::Response> monthHeld(ZazorClient::LocalTransport scripted, std::shared_ptr<MonthGate> month,
                                             ZazorClient::Request request)
{
    if (month->held && request.url.query().contains(u"limit=200")) {
        // Waits on a copy, since the test is free to clear the held gate while a request is still
        // suspended on it.
        const SharedOutcome<bool> gate = *month->held;
        co_await gate;
    }
    co_return co_await scripted(std::move(request));
}

// The lists land in their order, each in its turn: a month's list that
// comes after the recent or the planned list failed still lands, and the
// load ends at the first that failed; the answers after it (routes, budgets,
// piggy banks) are dropped.
TEST_F(FinanceModelTest, TheListsLandInOrderUpToTheFirstThatFailed)
{
    struct Case {
        const char* failing;
        const char* failingQuery;
        bool recentLands;
    };
    // With recent failing, month lands o7 and both later lists keep o1. With planned failing,
    // recent lands o7 as well and only planned keeps o1. In both cases the new route r1 is
    // answered but not taken in.
    const Case cases[] = {{"recent", "limit=30", false}, {"planned", "status=planned", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        answerLoad();
        const auto month = std::make_shared<MonthGate>();
        const ZazorClient::LocalTransport scripted = service.transport();
        const ZazorClient client(testConfig(), nullptr, ZazorClient::Auth::none(),
                                 [scripted, month](ZazorClient::Request request) {
                                     return monthHeld(scripted, month, std::move(request));
                                 });
        FinanceModel finance(client, store.get(), QStringLiteral("u1"), &clock);
        // The first load fills each list with o1 while nothing is held, so o7 below can only come
        // from the second load.
        runTask(finance.load());
        ASSERT_EQ(finance.planned().size(), 1);

        service.answer("GET /api/v1/finance/routes", 200, "{\"items\":[" + routeJson("r1", "Card → cash") + "]}");
        const QString failingQuery = QString::fromLatin1(c.failingQuery);
        service.routes.insert("GET /api/v1/finance/operations", [failingQuery](const ZazorClient::Request& request) {
            if (request.url.query().contains(failingQuery))
                return ZazorClient::Response{500, "{}"};
            return ZazorClient::Response{200, pageJson({operationJson("o7", "expense", "900")})};
        });
        month->held = SharedOutcome<bool>();
        QCoro::Task<> running = finance.load();
        settle();
        EXPECT_TRUE(finance.loading()) << "the month's list is awaited first";
        // The later lists may already have failed by now, yet nothing has changed: results are
        // taken in order, and the month's turn has not been answered.
        EXPECT_EQ(finance.month().first().id, u"o1");

        month->held->resolve(true);
        runTask(std::move(running));
        settle();
        EXPECT_FALSE(finance.loading());
        EXPECT_EQ(finance.failure(), u"Not saved — try again");
        ASSERT_EQ(finance.month().size(), 1);
        EXPECT_EQ(finance.month().first().id, u"o7") << "landed after the later list had failed";
        EXPECT_EQ(finance.recent().first().id, c.recentLands ? u"o7" : u"o1");
        EXPECT_EQ(finance.planned().first().id, u"o1") << "the failed list keeps what it had";
        EXPECT_TRUE(finance.routes().isEmpty()) << "an answer after the failed list is dropped";
        month->held.reset();
    }
}

TEST_F(FinanceModelTest, ASecondLoadWhileOneRunsDoesNothing)
{
    answerLoad();
    auto finance = model();
    // With the first load stopped at the gate, a second one that sent anything would wait there
    // too. It has to return at once, and the single request counted below confirms it.
    service.gate = SharedOutcome<bool>();
    SharedOutcome<bool> gate = *service.gate;
    QCoro::Task<> first = finance->load();
    EXPECT_TRUE(finance->loading());
    runTask(finance->load());
    service.gate.reset();
    gate.resolve(true);
    runTask(std::move(first));
    EXPECT_EQ(service.count("GET /api/v1/finance"), 1);
    EXPECT_FALSE(finance->loading());
}

// Entries go out one after another. A 200 removes its entry; a refusal such as 409 or 422 marks it
// with the reason and the flush goes on; a passing failure such as 503 or 401 stops the flush and
// leaves the rest unmarked. With 200, 409, 200 only e2 remains, marked; with 200, 503 both e2 and
// e3 remain, and e3 was not tried.
TEST_F(FinanceModelTest, TheFlushSendsInOrderMarksRefusalsAndStopsAtAPassingFailure)
{
    struct Case {
        const char* name;
        QList<int> statuses;  // per send, in order
        QStringList left;
    };
    const QList<Case> cases = {
        {"conflict in the middle", {200, 409, 200}, {"e2!Changed on another device — refresh"}},
        {"busy service stops", {200, 503}, {"e2", "e3"}},
        {"sign-in needed stops", {401}, {"e1", "e2", "e3"}},
        {"invalid is marked", {422, 200, 200}, {"e1!The account, currency or category doesn’t fit this record"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        store->setMeta(QStringLiteral("finance.outbox"), std::nullopt);
        service.requests.clear();
        queue(*model(), {"e1", "e2", "e3"});
        auto finance = model();
        answerLoad();
        service.routes.insert("POST /api/v1/finance/operations",
                              [statuses = test.statuses, n = 0](const ZazorClient::Request&) mutable {
                                  const int status = statuses.value(n++, 200);
                                  return ZazorClient::Response{status, status == 200 ? operationJson("x", "expense", "1")
                                                                                      : QByteArray("{}")};
                              });
        runTask(finance->load());
        EXPECT_EQ(outboxIds(*finance), test.left);
        // A new model shows the same outbox, so the results were saved and not only held in
        // memory.
        EXPECT_EQ(outboxIds(*model()), test.left);
    }
}

// The outbox changes while a flush is under way: e1 is being sent, e2 is removed and a new record
// is added. Results must be applied by id to the outbox as it is then; writing back the list the
// flush began with would revive e2 and lose the new record. For e1 the code already_exists means
// it arrived earlier, so it counts as sent.
TEST_F(FinanceModelTest, TheFlushAppliesItsResultsByIdAndCountsAnExistingCreateAsSent)
{
    queue(*model(), {"e1", "e2"});
    auto finance = model();
    answerLoad();
    // The first create reached the service before: it answers so.
    service.routes.insert("POST /api/v1/finance/operations", [](const ZazorClient::Request& request) {
        const QString id = QJsonDocument::fromJson(request.body.value_or(QByteArray())).object().value(u"id").toString();
        if (id == u"e1")
            return ZazorClient::Response{409, R"({"error":{"code":"already_exists","message":"exists"}})"};
        return ZazorClient::Response{503, "{}"};
    });
    service.gate = SharedOutcome<bool>();
    SharedOutcome<bool> gate = *service.gate;
    QCoro::Task<> loading = finance->load();

    // Meanwhile: a record made offline is queued and one waiting is removed.
    service.gate.reset();
    service.routes.insert("POST /api/v1/finance/operations", [](const ZazorClient::Request& request) {
        const QString id = QJsonDocument::fromJson(request.body.value_or(QByteArray())).object().value(u"id").toString();
        if (id == u"e1")
            return ZazorClient::Response{409, R"({"error":{"code":"already_exists","message":"exists"}})"};
        return ZazorClient::Response{503, "{}"};
    });
    runTask(finance->createOperation(draft()));
    finance->removeOutboxEntry(QStringLiteral("e2"));
    ASSERT_EQ(finance->outbox().entries().size(), 2);
    const QString made = finance->outbox().entries().last().id;

    gate.resolve(true);
    runTask(std::move(loading));
    EXPECT_EQ(outboxIds(*finance), QStringList{made});
    EXPECT_EQ(outboxIds(*model()), QStringList{made});
}

TEST_F(FinanceModelTest, AnEntryIsSentAsACreationWithItsOwnIdAndDefaults)
{
    queue(*model(), {"e1"});
    auto finance = model();
    answerLoad();
    service.answer("POST /api/v1/finance/operations", 200, operationJson("e1", "expense", "5000"));
    runTask(finance->load());
    ASSERT_EQ(sentIds(), QStringList{"e1"});
    // The first request is the create, so the flush ran before the reads. needsReview is read with
    // true as its fallback, so a body without the field would fail the check.
    const QJsonObject body = QJsonDocument::fromJson(service.requests.first().body.value_or(QByteArray())).object();
    EXPECT_EQ(body.value(u"source").toString(), u"manual");
    EXPECT_EQ(body.value(u"needsReview").toBool(true), false);
    EXPECT_TRUE(finance->outbox().entries().isEmpty());
    // An emptied outbox removes its key from the store instead of saving an empty list.
    EXPECT_FALSE(store->meta(QStringLiteral("finance.outbox")).has_value());
}

// A failure that may pass (503, 401, 429) queues the record and the call returns normally; a
// refusal (422, 409) is thrown to the caller and nothing is queued.
TEST_F(FinanceModelTest, ACreateQueuesOnlyOnAPassingFailureUnderTheIdItWasSentWith)
{
    struct Case {
        int status;
        bool queued;
    };
    for (const Case test : {Case{503, true}, Case{401, true}, Case{429, true}, Case{422, false}, Case{409, false}}) {
        SCOPED_TRACE(test.status);
        store->setMeta(QStringLiteral("finance.outbox"), std::nullopt);
        service.requests.clear();
        auto finance = model();
        service.answer("POST /api/v1/finance/operations", test.status, "{}");
        bool threw = false;
        try {
            runTask(finance->createOperation(draft()));
        } catch (const ZazorClient::APIError&) {
            threw = true;
        }
        EXPECT_EQ(threw, !test.queued);
        ASSERT_EQ(finance->outbox().entries().size(), test.queued ? 1 : 0);
        if (test.queued) {
            // The queued entry keeps the id it was sent with. If the service had stored the record
            // after all, sending it again would be answered as already existing and no second
            // record would appear.
            EXPECT_EQ(finance->outbox().entries().first().id, sentIds().first());
            EXPECT_TRUE(store->meta(QStringLiteral("finance.outbox")).has_value());
        }
        EXPECT_EQ(service.count("GET /api/v1/finance"), 0);
    }
}

// Only creations wait in the outbox. A change or a deletion that fails is thrown to the caller,
// even when the cause is a lost connection.
TEST_F(FinanceModelTest, ReplaceAndDeleteNeverQueue)
{
    auto finance = model();
    Components::Schemas::FinanceOperation operation;
    operation.id = QStringLiteral("o1");
    operation.version = 3;
    service.routes.insert("PATCH /api/v1/finance/operations/o1", [](const ZazorClient::Request&) -> ZazorClient::Response {
        throw ZazorClient::NetworkError(NetworkFailure::hostNotFound, QStringLiteral("offline"));
    });
    EXPECT_THROW(runTask(finance->replaceOperation(operation, draft())), ZazorClient::NetworkError);
    EXPECT_THROW(runTask(finance->deleteOperation(operation)), ZazorClient::APIError);
    EXPECT_TRUE(finance->outbox().entries().isEmpty());
}

// The second page repeats o1 and adds o2, so two records remain and not three. It brings no
// cursor, which ends the list.
TEST_F(FinanceModelTest, PagingAppendsOnlyNewItemsAndOneFlagGuardsEveryList)
{
    answerLoad();
    service.routes.insert("GET /api/v1/finance/operations", [](const ZazorClient::Request& request) {
        if (request.url.query().contains(u"cursor=c1"))
            return ZazorClient::Response{200, pageJson({operationJson("o1", "expense", "1"), operationJson("o2", "income", "2")})};
        return ZazorClient::Response{200, pageJson({operationJson("o1", "expense", "5000")}, "c1")};
    });
    auto finance = model();
    runTask(finance->load());
    EXPECT_EQ(finance->recentCursor(), u"c1");

    service.gate = SharedOutcome<bool>();
    SharedOutcome<bool> gate = *service.gate;
    QCoro::Task<> more = finance->loadMoreRecent();
    EXPECT_TRUE(finance->loadingMore());
    // Counted after the first request has gone out and waits at the gate. The flag is shared by
    // the lists, so neither more recent records nor more budgets add to it, and the last call adds
    // nothing as the cursor is gone.
    const int before = int(service.requests.size());
    runTask(finance->loadMoreRecent());
    runTask(finance->loadMoreBudgets(false));
    EXPECT_EQ(service.requests.size(), before);
    service.gate.reset();
    gate.resolve(true);
    runTask(std::move(more));
    ASSERT_EQ(finance->recent().size(), 2);
    EXPECT_EQ(finance->recent().last().id, u"o2");
    EXPECT_FALSE(finance->recentCursor().has_value());
    EXPECT_FALSE(finance->loadingMore());
    runTask(finance->loadMoreRecent());
    EXPECT_EQ(service.requests.size(), before);
}

TEST_F(FinanceModelTest, ANewRouteIsAppendedWithoutAReload)
{
    auto finance = model();
    service.answer("POST /api/v1/finance/routes", 200, routeJson("r1", "USDT → bank"));
    const auto route = runTask(finance->createRoute(QStringLiteral("USDT → bank")));
    EXPECT_EQ(route.id, u"r1");
    ASSERT_EQ(finance->routes().size(), 1);
    EXPECT_EQ(service.count("GET /api/v1/finance"), 0);
}

// The archive is left alone until someone has looked at it: the reload after a create does not ask
// for it. Showing it makes the first request with archived=true, and the next reload of the
// budgets makes the second.
TEST_F(FinanceModelTest, BudgetWritesReloadTheArchiveOnlyOnceItWasShown)
{
    auto finance = model();
    service.answer("POST /api/v1/finance/budgets", 200, "{}");
    service.answer("GET /api/v1/finance/budgets", 200, R"({"items":[]})");
    try {
        runTask(finance->createBudget({}));
    } catch (const std::exception&) {
        // The empty answer may not read; the reload is what is counted.
    }
    const auto archivedAsks = [this] {
        int n = 0;
        for (const ZazorClient::Request& request : service.requests)
            n += request.url.query().contains(u"archived=true") ? 1 : 0;
        return n;
    };
    EXPECT_EQ(archivedAsks(), 0);
    service.answer("GET /api/v1/finance/budgets", 200, R"({"items":[],"nextCursor":"a2"})");
    runTask(finance->loadArchivedBudgets());
    runTask(finance->reloadBudgets());
    EXPECT_EQ(archivedAsks(), 2);
}

// A load that brings equal values gives two signals, for the loading flag going up and down. A
// dollar rate changed from 512.5 to 501 adds one more, so the count goes from 2 to 2 + 3 = 5.
TEST_F(FinanceModelTest, AnEqualValueNotifiesNobody)
{
    answerLoad();
    auto finance = model();
    runTask(finance->load());
    QSignalSpy changes(finance.get(), &FinanceModel::changed);
    runTask(finance->load());
    // Only the loading flag went up and down.
    EXPECT_EQ(changes.size(), 2);
    service.answer("GET /api/v1/finance/rates", 200, R"({"base":"KZT","rates":{"USD":{"rate":"501","source":"cb"}}})");
    runTask(finance->load());
    EXPECT_EQ(changes.size(), 5);
}

// One error is read in two ways: whether sending again may help, and which text it gets. The two
// do not follow each other: 404 and 500 share a text, but only 500 is passing. An error of an
// unknown type counts as final, so it is not sent again and again.
TEST_F(FinanceModelTest, FailureTextsAndTransienceFollowTheError)
{
    const auto api = [](int status) { return std::make_exception_ptr(ZazorClient::APIError(status, "x", "y")); };
    const auto offline =
        std::make_exception_ptr(ZazorClient::NetworkError(NetworkFailure::timeout, QStringLiteral("slow")));
    struct Case {
        std::exception_ptr error;
        bool transient;
        QString text;
    };
    const QList<Case> cases = {
        {api(400), false, "The account, currency or category doesn’t fit this record"},
        {api(422), false, "The account, currency or category doesn’t fit this record"},
        {api(409), false, "Changed on another device — refresh"},
        {api(404), false, "Not saved — try again"},
        {api(401), true, "Not saved — try again"},
        {api(408), true, "Not saved — try again"},
        {api(429), true, "Not saved — try again"},
        {api(500), true, "Not saved — try again"},
        {offline, true, "This section needs a connection to the server"},
        {std::make_exception_ptr(std::runtime_error("other")), false, "Not saved — try again"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(FinanceModel::isTransient(test.error), test.transient) << test.text.toStdString();
        EXPECT_EQ(FinanceModel::failureText(test.error), test.text);
    }
}

}  // namespace finance_model_test

namespace finance_model_auto_test {

using namespace app_data_fixture;
using namespace finance_fixtures;

// Records are left for the model in the folder shared with the code that runs outside the program,
// as a state file with an owner and a list of pending entries.
class FinanceModelAutoTest : public finance_model_test::FinanceModelTest {
protected:
    // A pending record of a payment: its source, source key, review flag and time.
    static FinanceOutbox::Entry record(const QString& id, Components::Schemas::FinanceSource source,
                                       std::optional<bool> review, const QDateTime& at)
    {
        FinanceOutbox::Entry entry;
        entry.id = id;
        entry.draft = draft();
        entry.draft.at = at;
        entry.createdAt = at;
        entry.source = source;
        entry.needsReview = review;
        // Kind, currency and amount are the same for each record made here, so the keys can differ
        // only through the time.
        entry.sourceKey = FinanceAutoRecord::sourceKey(Components::Schemas::FinanceOperationKind::expense,
                                                       QStringLiteral("KZT"), QStringLiteral("150000"), at,
                                                       std::nullopt, std::nullopt);
        return entry;
    }
    // Writes the file directly, in place of the code that normally records there, with the owner's
    // id that decides whose model may take the entries.
    void leave(const QString& owner, const QList<FinanceOutbox::Entry>& records)
    {
        FinanceAutoState state;
        state.ownerId = owner;
        state.locale = QStringLiteral("en");
        state.enabled = true;
        state.pending = records;
        QFile file(*WidgetShared::folder() + QLatin1Char('/') + FinanceAutoStore::fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(state.encoded());
    }
};

// p2 repeats p1's payment 300 seconds later and is flagged as a likely duplicate. p3 comes 660
// seconds after p2 and is taken as a payment of its own. p4 is far from the others but came
// without a review flag, and a missing flag turns into one that asks for review.
TEST_F(FinanceModelAutoTest, RecordsLeftOutsideMoveIntoTheOutboxWithLikelyDuplicatesForReview)
{
    using Components::Schemas::FinanceSource;
    const QDateTime at = QDateTime::fromString(QStringLiteral("2026-03-05T10:00:00Z"), Qt::ISODate);
    leave(QStringLiteral("u1"), {record("p1", FinanceSource::wallet, false, at),
                                 record("p2", FinanceSource::bankPush, false, at.addSecs(300)),
                                 record("p3", FinanceSource::bankPush, false, at.addSecs(660 + 300)),
                                 record("p4", FinanceSource::wallet, std::nullopt, at.addSecs(5000))});
    {
        // A model without a user must neither take the entries nor clear the file, or u1 would
        // find nothing left afterwards.
        auto other = model(QString());
        other->importAutoRecords();
        EXPECT_TRUE(other->outbox().entries().isEmpty());
    }
    auto finance = model();
    finance->importAutoRecords();
    QStringList flags;
    for (const FinanceOutbox::Entry& entry : finance->outbox().entries())
        flags.append(entry.id + (entry.needsReview.value_or(false) ? "?" : ""));
    EXPECT_EQ(flags, (QStringList{"p1", "p2?", "p3", "p4?"}));
    // The entries are moved and not copied: the file is emptied and the store holds all four, so a
    // second import cannot add them again.
    EXPECT_TRUE(FinanceAutoStore::pending(QStringLiteral("u1"), WidgetShared::folder()).isEmpty());
    EXPECT_EQ(outboxIds(*model()).size(), 4);
}

// A load publishes the accounts for automatic recording, and the list of modules switches
// recording on or off. Without a user nothing is written at all.
TEST_F(FinanceModelAutoTest, ALoadPublishesTheSettingsAndTheModulesTurnRecordingOnAndOff)
{
    answerLoad();
    auto nobody = model(QString());
    runTask(nobody->load());
    EXPECT_FALSE(FinanceAutoStore::read(WidgetShared::folder()).has_value());

    auto data = account(QStringLiteral("u1"));
    runTask(data->finance().load());
    std::optional<FinanceAutoState> state = FinanceAutoStore::read(WidgetShared::folder());
    ASSERT_TRUE(state && state->config);
    EXPECT_EQ(state->ownerId, u"u1");
    ASSERT_EQ(state->config->accounts.size(), 3);
    EXPECT_TRUE(state->config->accounts[2].archived);
    EXPECT_TRUE(state->config->accounts[0].cards.isEmpty());
    EXPECT_FALSE(state->config->accounts[0].autoSource.has_value());

    service.answer("GET /api/v1/me/modules", 200, R"({"modules":[]})");
    runTask(data->loadModules());
    state = FinanceAutoStore::read(WidgetShared::folder());
    ASSERT_TRUE(state && state->config);
    // Switching the module off lowers the flag but leaves the published accounts in place, so the
    // state is still there to be switched on again.
    EXPECT_FALSE(state->enabled);
    EXPECT_FALSE(data->financeEnabled());
    EXPECT_EQ(data->store().meta(QStringLiteral("me.modules")), u"[]");
    service.answer("GET /api/v1/me/modules", 200, R"({"modules":["Finance","finance"]})");
    runTask(data->loadModules());
    EXPECT_TRUE(FinanceAutoStore::read(WidgetShared::folder())->enabled);
    EXPECT_TRUE(data->financeEnabled());

    // A guest has no modules to ask the service about, so the call returns without a request and
    // finance stays off.
    auto local = guest();
    const int asked = service.count("GET /api/v1/me/modules");
    runTask(local->loadModules());
    EXPECT_EQ(service.count("GET /api/v1/me/modules"), asked);
    EXPECT_FALSE(local->financeEnabled());
}

}  // namespace finance_model_auto_test
