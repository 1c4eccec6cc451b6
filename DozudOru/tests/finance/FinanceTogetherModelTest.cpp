/*
 * Checks how the shared-finance model loads, caches, pages and changes its data, with a scripted
 * service for the network and a store on a file in a temporary folder. The tests register answers
 * by route, run a model task to its end, then compare the model's lists, the requests recorded and
 * the cached text. Models made within one test share the store, so a later one starts from what an
 * earlier one wrote. Some answers are held back, which lets a test look at a task that is only
 * half done.
 */
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/finance/FinanceTogetherFixtures.h"
#include "api/client/APIError.h"
#include "api/client/NetworkError.h"
#include "testing/LanguageScope.h"

#include <QtCore/QJsonArray>

namespace finance_together_model_test {

using namespace app_data_fixture;
using namespace finance_together_fixtures;
using finance_fixtures::pageJson;

class FinanceTogetherModelTest : public AppDataTest {
protected:
    TempDir storeFolder;
    // Declared after the folder, so it is destroyed first and the file is no longer in use when
    // the folder object goes.
    std::unique_ptr<LocalStore> store;

    void SetUp() override
    {
        // This override replaces the base set-up, so the base version has to be called by hand,
        // before anything of this class is prepared.
        AppDataTest::SetUp();
        store = LocalStore::open(storeFolder.filePath(QStringLiteral("store.sqlite")));
    }
    // Each call makes a new model for user u1 over the same store, which is how a test plays a
    // restart. The model gets a plain pointer to the store, so the fixture has to keep the store
    // for as long as the model is in use.
    std::unique_ptr<FinanceTogetherModel> model()
    {
        return std::make_unique<FinanceTogetherModel>(client(), store.get(), QStringLiteral("u1"));
    }
    void unreachable(const QString& route)
    {
        // Throwing stands for a lost connection, as opposed to an answer with an error status. The
        // route stays this way until it is answered again. The return type is spelled out because
        // a body that only throws would be taken to return void.
        service.routes.insert(route, [](const ZazorClient::Request&) -> ZazorClient::Response {
            throw ZazorClient::NetworkError(NetworkFailure::hostNotFound, QStringLiteral("no route"));
        });
    }
    static QStringList ids(const QList<FinanceTogetherModel::Share>& shares)
    {
        QStringList result;
        for (const auto& share : shares)
            result.append(share.id);
        return result;
    }
    // The bodies come in the order of sending, repeats included. A request without a body gives an
    // empty object, so it still holds its place in the list.
    QList<QJsonObject> bodies(const QString& route) const
    {
        QList<QJsonObject> result;
        for (const ZazorClient::Request& request : service.requests) {
            if (ScriptedService::key(request) == route)
                result.append(QJsonDocument::fromJson(request.body.value_or(QByteArray())).object());
        }
        return result;
    }
};

TEST_F(FinanceTogetherModelTest, LoadSplitsSharesByTheFirstOwnEntryFetchesActiveDetailsAndIsCached)
{
    auto fresh = model();
    EXPECT_TRUE(fresh->shares().isEmpty());
    EXPECT_FALSE(fresh->offline());

    // In s1 and s3 the user u1 appears twice with the statuses in opposite order, so the first
    // entry alone decides: s1 is active, while s3 counts as left and is in neither list. In s2 the
    // first entry is another person's and has to be passed over to find the invitation.
    answerTogether(service, {shareJson("s1", "Home", {memberJson("u1", "active"), memberJson("u1", "left")}),
                             shareJson("s2", "Trip", {memberJson("u2", "active"), memberJson("u1", "invited")}),
                             shareJson("s3", "Old", {memberJson("u1", "left"), memberJson("u1", "active")})});
    runTask(fresh->load());
    EXPECT_EQ(ids(fresh->activeShares()), QStringList{"s1"});
    EXPECT_EQ(ids(fresh->invitations()), QStringList{"s2"});
    EXPECT_EQ(fresh->details().keys(), QStringList{"s1"});
    // An invitation gets no detail requests, which is why the routes of s2 need no answers.
    EXPECT_EQ(service.count(QStringLiteral("GET /api/v1/finance/shares/s2/summary")), 0);
    ASSERT_EQ(fresh->debts().size(), 1);

    // A second model over the same store has it all before any request.
    const int sent = int(service.requests.size());
    auto restored = model();
    EXPECT_EQ(ids(restored->shares()), ids(fresh->shares()));
    EXPECT_EQ(restored->details(), fresh->details());
    EXPECT_EQ(restored->debts(), fresh->debts());
    EXPECT_EQ(int(service.requests.size()), sent);

    // A cache without one of its lists is ignored whole.
    QJsonObject cached = QJsonDocument::fromJson(store->meta(QStringLiteral("finance.together"))->toUtf8()).object();
    // The shares are still in the cached object, so an empty list afterwards can only come from
    // the missing "people" entry.
    cached.remove(QStringLiteral("people"));
    store->setMeta(QStringLiteral("finance.together"), QString::fromUtf8(QJsonDocument(cached).toJson()));
    EXPECT_TRUE(model()->shares().isEmpty());
}

TEST_F(FinanceTogetherModelTest, AnUnreachableServiceKeepsTheCachedListsAndMarksOffline)
{
    answerTogether(service, {shareJson("s1", "Home", {memberJson("u1", "active")})});
    // The temporary model lives until the end of the whole statement, so its load finishes first.
    // What it leaves behind is the cache, from which the next model starts.
    runTask(model()->load());
    auto finance = model();

    // Only the list of shares is out of reach here, and that alone is enough to mark the model
    // offline.
    unreachable(QStringLiteral("GET /api/v1/finance/shares"));
    runTask(finance->load());
    EXPECT_TRUE(finance->offline());
    EXPECT_EQ(ids(finance->shares()), QStringList{"s1"});
    EXPECT_EQ(finance->debts().size(), 1);

    // A summary out of reach keeps that share's old detail; the load still
    // completes, so offline is cleared first and set again by the detail.
    answerTogether(service, {shareJson("s1", "Home", {memberJson("u1", "active")})});
    unreachable(QStringLiteral("GET /api/v1/finance/shares/s1/summary"));
    // Copied by value, because the load below may replace the model's detail and the check needs
    // the state from before it.
    const FinanceTogetherModel::Detail before = *finance->detail(QStringLiteral("s1"));
    runTask(finance->load());
    EXPECT_TRUE(finance->offline());
    EXPECT_EQ(*finance->detail(QStringLiteral("s1")), before);

    // An error status is an answer, not a lost connection.
    answerTogether(service, {shareJson("s1", "Home", {memberJson("u1", "active")})});
    // This load clears the offline mark left by the step before. Without it, the check after the
    // 500 could not tell a mark set by the status from one still standing.
    runTask(finance->load());
    EXPECT_FALSE(finance->offline());
    service.answer(QStringLiteral("GET /api/v1/finance/shares"), 500, R"({"error":{"code":"internal","message":"x"}})");
    runTask(finance->load());
    EXPECT_FALSE(finance->offline());
}

// The details of the active shares are asked for together: a slow share
// holds back none of the others, and the cache is written after the last.
// One share's detail after the other, in the list's order: the next share
// is asked for only once the one before has answered, and a share whose
// detail fails does not stop the others.
TEST_F(FinanceTogetherModelTest, TheSharesDetailsLoadOneAfterTheOtherInOrder)
{
    QList<QByteArray> shares;
    QStringList summaries;
    for (const char* id : {"s1", "s2", "s3"}) {
        shares.append(shareJson(id, "Home", {memberJson("u1", "active")}));
        const QString base = QStringLiteral("GET /api/v1/finance/shares/") + QLatin1String(id);
        // Only the summary of s2 fails and its other three routes answer. One failed part is
        // therefore enough to leave a share without a detail when it had none before.
        service.answer(base + QStringLiteral("/summary"), qstrcmp(id, "s2") == 0 ? 500 : 200, summaryJson());
        service.answer(base + QStringLiteral("/accounts"), 200, listJson({}));
        service.answer(base + QStringLiteral("/operations"), 200, pageJson({}));
        service.answer(base + QStringLiteral("/settlements"), 200, pageJson({}));
        summaries.append(base + QStringLiteral("/summary"));
    }
    // Holding the first summary stops the load inside the detail of s1, where the counts below can
    // show that nothing was asked for s2 or s3.
    service.held.insert(summaries.first(), SharedOutcome<bool>());
    service.answer("GET /api/v1/finance/shares", 200, listJson(shares));
    service.answer("GET /api/v1/finance/debts", 200, pageJson({debtJson("d1")}));
    auto finance = model();
    // Kept as a running task and finished further down, since running it to its end here would
    // wait for the held answer.
    QCoro::Task<> running = finance->load();
    settle();
    EXPECT_EQ(service.count(summaries[0]), 1);
    EXPECT_EQ(service.count(summaries[1]), 0) << "the second share waits for the first";
    EXPECT_EQ(service.count(summaries[2]), 0);

    // Taken out of the held answers as it is resolved, so a later request for the same summary has
    // nothing left to wait for.
    service.held.take(summaries.first()).resolve(true);
    runTask(std::move(running));
    QStringList asked;
    for (const ZazorClient::Request& request : service.requests) {
        const QString key = ScriptedService::key(request);
        if (summaries.contains(key))
            asked.append(key);
    }
    // Equality of the lists proves the order and also that each summary was asked for once, the
    // failed one included.
    EXPECT_EQ(asked, summaries);
    EXPECT_EQ(finance->details().keys(), (QStringList{"s1", "s3"})) << "the failed detail stopped nothing";
    EXPECT_TRUE(store->meta(QStringLiteral("finance.together")).has_value());
}

TEST_F(FinanceTogetherModelTest, SettleWithAFailureInTheMiddleNeverPostsARecordedTransferAgain)
{
    // Each transfer has its own payer, so the order of the posts can be read from the payers
    // alone.
    const QList<QByteArray> owed = {transferJson("u2", "u1", "100"), transferJson("u3", "u1", "200"),
                                    transferJson("u4", "u1", "300")};
    answerTogether(service, {shareJson("s1", "Home", {memberJson("u1", "active")})}, summaryJson(owed));
    auto finance = model();
    runTask(finance->load());
    // Copied, since the loads that follow may replace the list it comes from.
    const FinanceTogetherModel::Share share = *finance->current();

    // The service records the first transfer and refuses the second; after
    // that its summary owes only the two that were not recorded.
    int posted = 0;
    service.routes.insert(QStringLiteral("POST /api/v1/finance/shares/s1/settlements"),
                          [&](const ZazorClient::Request&) {
                              ++posted;
                              if (posted == 2)
                                  return ZazorClient::Response{500, R"({"error":{"code":"internal","message":"x"}})"};
                              // As many transfers are dropped as there have been posts. Post 1
                              // leaves u3 and u4, the refused post 2 returns before this line, and
                              // posts 3 and 4 leave an empty list.
                              service.answer(QStringLiteral("GET /api/v1/finance/shares/s1/summary"), 200,
                                             summaryJson(owed.mid(posted)));
                              return ZazorClient::Response{201, settlementJson("st1")};
                          });
    // Copied before anything is sent and used for both attempts, so the retry is handed a list
    // that still contains the transfer already recorded.
    const auto transfers = finance->detail(share.id)->summary->transfers;
    const int summaries = service.count(QStringLiteral("GET /api/v1/finance/shares/s1/summary"));
    const QByteArray cached = store->meta(QStringLiteral("finance.together"))->toUtf8();
    EXPECT_ANY_THROW(runTask(finance->settle(share, transfers)));
    EXPECT_EQ(posted, 2);  // the third was not sent

    // The summary shown stays as it was until the next load, and nothing is
    // cached; trying again from it sends only what was not recorded.
    EXPECT_EQ(service.count(QStringLiteral("GET /api/v1/finance/shares/s1/summary")), summaries);
    EXPECT_EQ(finance->detail(share.id)->summary->transfers, transfers);
    EXPECT_EQ(store->meta(QStringLiteral("finance.together"))->toUtf8(), cached);
    runTask(finance->settle(share, transfers));
    QStringList pairs;
    QSet<QString> sentIds;
    for (const QJsonObject& body : bodies(QStringLiteral("POST /api/v1/finance/shares/s1/settlements"))) {
        pairs.append(body.value(u"fromUserId").toString());
        sentIds.insert(body.value(u"id").toString());
        EXPECT_EQ(body.value(u"asset").toString(), u"KZT");
    }
    // The payer u3 appears twice, first refused and then sent again. The payer u2 appears once,
    // although the retry was given that transfer too.
    EXPECT_EQ(pairs, (QStringList{"u2", "u3", "u3", "u4"}));
    EXPECT_EQ(sentIds.size(), 4);  // every attempt a new record id
    // After a run without failure the detail has the service's newest summary, in which nothing is
    // owed.
    EXPECT_TRUE(finance->detail(share.id)->summary->transfers.isEmpty());
}

TEST_F(FinanceTogetherModelTest, PagesAreAskedOnceAtATimeAndAppendOnlyNewItems)
{
    answerTogether(service, {shareJson("s1", "Home", {memberJson("u1", "active")})});
    // Replaces the empty page from answerTogether, so it has to come after it. The cursor tells
    // the model that there is more to ask for.
    service.answer(QStringLiteral("GET /api/v1/finance/shares/s1/settlements"), 200,
                   pageJson({settlementJson("st1")}, "next"));
    auto finance = model();
    runTask(finance->load());

    // The second page repeats st1 to show that an item already held is not added again. It has no
    // cursor, so paging ends with it.
    service.answer(QStringLiteral("GET /api/v1/finance/shares/s1/settlements"), 200,
                   pageJson({settlementJson("st1"), settlementJson("st2")}));
    // The gate keeps the first page request unanswered, so the second call finds it still in
    // flight.
    service.gate = SharedOutcome<bool>();
    auto first = finance->loadMoreSettlements(QStringLiteral("s1"));
    runTask(finance->loadMoreSettlements(QStringLiteral("s1")));  // returns at once: one in flight
    EXPECT_TRUE(finance->isPaging(QStringLiteral("set-s1")));
    service.gate->resolve(true);
    runTask(std::move(first));
    // Two requests in all: one from the load and one from the first call for more.
    EXPECT_EQ(service.count(QStringLiteral("GET /api/v1/finance/shares/s1/settlements")), 2);
    const auto& settlements = finance->detail(QStringLiteral("s1"))->settlements;
    ASSERT_EQ(settlements.size(), 2);
    EXPECT_EQ(settlements.at(1).id, u"st2");
    EXPECT_FALSE(finance->detail(QStringLiteral("s1"))->settlementsCursor.has_value());
    EXPECT_FALSE(finance->isPaging(QStringLiteral("set-s1")));
}

TEST_F(FinanceTogetherModelTest, NamesAndMessages)
{
    // The texts below are compared in English, so the language is fixed for the length of this
    // test.
    const LanguageScope english(QStringLiteral("en"));
    answerTogether(service, {shareJson("s1", "Home", {memberJson("u1", "active", "Aru"), memberJson("u2", "active", "Bek"),
                                                      memberJson("u3", "active")})},
                   summaryJson({}, "Former"));
    auto finance = model();
    runTask(finance->load());
    const FinanceTogetherModel::Share share = *finance->current();
    EXPECT_EQ(finance->memberName(QStringLiteral("u1"), share), u"You");
    EXPECT_EQ(finance->memberName(QStringLiteral("u2"), share), u"Bek");
    // The user u9 is not a member of this share, so the name can only come from the summary.
    EXPECT_EQ(finance->memberName(QStringLiteral("u9"), share), u"Former");
    // The share has u3 without a name and the summary has no entry for u3, so the general word is
    // used.
    EXPECT_EQ(finance->memberName(QStringLiteral("u3"), share), u"Member");

    // The function under test takes an exception pointer, so the error is wrapped directly and
    // nothing has to be thrown and caught.
    const auto refused = [](const char* code, int status = 409) {
        return std::make_exception_ptr(ZazorClient::APIError(status, QString::fromLatin1(code), QStringLiteral("x")));
    };
    // Read from the finance model instead of typed out, so the two owner codes are checked to fall
    // back to the very same text, whatever its wording.
    const QString general = FinanceModel::failureText(refused("other"));
    EXPECT_EQ(FinanceTogetherModel::message(refused("share_full")), u"The budget already has six people");
    EXPECT_EQ(FinanceTogetherModel::message(refused("share_owner_only")), general);
    EXPECT_EQ(FinanceTogetherModel::message(refused("share_owner_cannot_leave")), general);
    // A code without a text of its own shows what the catalogue gives for
    // a missing key: the key itself.
    EXPECT_EQ(FinanceTogetherModel::message(refused("share_something_new")), u"finance.share.errors.share_something_new");
}

TEST_F(FinanceTogetherModelTest, ChangesThrowAndChangeNothingOrReload)
{
    answerTogether(service, {shareJson("s1", "Home", {memberJson("u1", "active")})});
    auto finance = model();
    runTask(finance->load());
    const FinanceTogetherModel::Share share = *finance->current();

    service.answer(QStringLiteral("DELETE /api/v1/finance/shares/s1/members/u2"), 403,
                   R"({"error":{"code":"share_owner_only","message":"x"}})");
    // Counted before the change, to show that a refused removal passes its error on and does not
    // reload the list.
    const int loads = service.count(QStringLiteral("GET /api/v1/finance/shares"));
    EXPECT_THROW(runTask(finance->removeMember(share, QStringLiteral("u2"))), ZazorClient::APIError);
    EXPECT_EQ(service.count(QStringLiteral("GET /api/v1/finance/shares")), loads);

    // The service creates the share but the list cannot be reached afterwards. The new id is still
    // returned and selected, so a failed reload does not make a saved change look like a failure.
    service.answer(QStringLiteral("POST /api/v1/finance/shares"), 201, shareJson("s7", "New", {memberJson("u1", "active")}));
    unreachable(QStringLiteral("GET /api/v1/finance/shares"));
    EXPECT_EQ(runTask(finance->createShare(QStringLiteral("New"), Components::Schemas::FinanceShareRule::equal)), u"s7");
    EXPECT_EQ(finance->selected(), std::optional<QString>(QStringLiteral("s7")));

    // Settled debts that were never shown are not asked for again.
    service.answer(QStringLiteral("DELETE /api/v1/finance/debts/d1"), 200, R"({"ok":true})");
    // The debt d1 is still there from the opening load, which taking the first element depends on.
    runTask(finance->deleteDebt(finance->debts().first()));
    for (const ZazorClient::Request& request : service.requests)
        EXPECT_FALSE(request.url.query().contains(u"status=settled"));
}

}  // namespace finance_together_model_test
