/*
 * Runs result cards against an account's data and a scripted service, and checks where each choice
 * ends up: in the outbox, in a request, or in the note given to the settle action. The fixture
 * supplies two islands, one stored task and a settle action that can be held open or made to
 * answer false. Some tests drive ResultCardsModel directly; others build AssistantResultCards,
 * find its widgets by object name and call settle() between acting and reading. The pixel world
 * and animation settings are global, so a test that turns one on restores it with a scope guard,
 * declared ahead of the view so that the view goes first.
 */
#include "DozudOru/assistant/cards/AssistantResultCards.h"
#include "DozudOru/assistant/cards/ResultCardsModel.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/view/ChatMessageRow.h"
#include "DozudOru/assistant/view/SymbolSwapButton.h"
#include "design-system/ui/Animations.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/assistant/cards/FlowChips.h"
#include "DozudOru/assistant/cards/ResultCardDates.h"
#include "DozudOru/root/layout/GraphicalDatePicker.h"
#include "DozudOru/root/layout/MonthGridModel.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Voice.h"
#include "testing/WaitFor.h"
#include "platform/async/SharedOutcome.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace result_cards_test {

using namespace app_data_fixture;
using AppliedTask = ResultCardsModel::AppliedTask;

AssistantResult resultOf(const char* json)
{
    return AssistantResult::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

// The application state of an account with a personal and a family island
// and one stored task, and a settle action that records what it was given.
class ResultCardsTest : public AppDataTest {
protected:
    // Models and views made in a test hold a reference to this, so they are locals of the test
    // body and are gone before TearDown() releases it.
    std::unique_ptr<AppData> data;
    // One entry for each settle call that got past the gate, in order, including those answered
    // with false.
    QList<QPair<QString, QList<AppliedTask>>> settled;
    // What the settle action returns. False plays a chat that did not accept the result, and the
    // call is still recorded.
    bool settleAnswer = true;
    // While this holds an unresolved outcome, the settle action waits on it, which keeps the model
    // busy for as long as a test needs. Empty means settle at once.
    std::optional<SharedOutcome<bool>> settleGate;

    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account();
        // The family island is passed first, so a plain draft that lands in "mine" shows that the
        // personal island was picked and not just the first one.
        data->store().saveSpaces({*IslandsKit::sampleSpace(QStringLiteral("family"), QStringLiteral("family")),
                                  *IslandsKit::sampleSpace(QStringLiteral("mine"), QStringLiteral("personal"))});
        // The edits below name this id among their candidates. It has to be in the store for them
        // to become queued operations on an existing task.
        Item item;
        item.id = QStringLiteral("item1");
        item.spaceId = QStringLiteral("mine");
        item.title = QStringLiteral("Report");
        item.createdBy = QStringLiteral("acc1");
        item.createdAt = item.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        item.version = 3;
        data->store().upsertItem(item);
    }
    void TearDown() override
    {
        // Reverses SetUp(): the data is released before the base fixture takes down what it was
        // created on.
        data.reset();
        AppDataTest::TearDown();
    }

    ResultCardsModel::SettleAction settleAction()
    {
        // The note and list are taken by value because a coroutine keeps its parameters across a
        // wait, while references could outlive what they point to.
        return [this](QString note, QList<AppliedTask> applied) -> QCoro::Task<bool> {
            if (settleGate) {
                // Copied into the frame so that the wait does not depend on the member, which a
                // test may reset or replace.
                const SharedOutcome<bool> gate = *settleGate;
                co_await gate;
            }
            // Recorded after the gate, so the list stays empty for as long as the gate is closed.
            settled.append({note, applied});
            co_return settleAnswer;
        };
    }
    // Returns a model with its starting choices already made by prepare(), ready for apply() or
    // for changes by the test.
    std::unique_ptr<ResultCardsModel> cards(const char* json)
    {
        auto made = std::make_unique<ResultCardsModel>(*data, resultOf(json), settleAction());
        made->prepare();
        return made;
    }
    // Names of the queued operations, oldest first. The outbox grows through a whole test, so the
    // table tests compare just the part added by their own row.
    QStringList queuedOps()
    {
        QStringList ops;
        for (const QJsonObject& body : outbox(*data))
            ops.append(body.value("op").toString());
        return ops;
    }
    // Keeps the requests that card actions make and skips others, such as background loading, that
    // would make the comparison unstable. Finance paths are not in the filter, so the money test
    // collects them itself.
    QStringList requests() const
    {
        QStringList keys;
        for (const ZazorClient::Request& request : service.requests) {
            const QString key = ScriptedService::key(request);
            if (key.contains(u"/guests/") || key.contains(u"/look") || key.contains(u"module-action") ||
                key.contains(u"presence") || key.contains(u"/persons/") || key.contains(u"/steps/"))
                keys.append(key);
        }
        return keys;
    }
};

// Each row: a result, what the user does with it, and where it must land:
// the outbox (items), the service (everything else), the note settled and
// the outcome line of a row that acts on its own.
TEST_F(ResultCardsTest, EachKindOfCardReachesTheOutboxOrTheService)
{
    // An empty note means that the settle action must not have been called at all. The outcome
    // pairs a key of actionNotes() with its text, and an empty key skips that check.
    struct Row {
        const char* name;
        const char* result;
        std::function<void(ResultCardsModel&)> act;
        QStringList ops;
        QStringList requests;
        std::optional<QString> note;
        std::pair<QString, QString> outcome;
    };
    // These answers serve all the rows. None is set for the finance overview, so the finance-only
    // row cannot read it and settles with "Not saved — try again".
    service.answer("GET /api/v1/me/presence", 200,
                   R"({"mode":"work","mood":"good","spaceIds":[],"updatedAt":"2026-01-15T08:00:00.000Z"})");
    service.answer("PUT /api/v1/me/presence", 200,
                   R"({"mode":"gym","mood":"good","spaceIds":[],"updatedAt":"2026-01-15T09:00:00.000Z"})");
    service.answer("POST /api/v1/items/a1/guests/answer", 200, R"({"item":{"id":"a1","spaceId":"s1","type":"event",
        "title":"Picnic","status":"open","createdBy":"u1","createdAt":"2025-03-01T08:00:00.000Z",
        "updatedAt":"2025-03-01T08:30:00Z","version":3},"host":{"userId":"u1","name":"Aida"},"guests":[],
        "viewerIsGuest":true,"inviteOpen":false})");
    // The service's error decides the outcome text: this conflict becomes "Someone else has
    // already taken this step", and the 403 for file f2 below becomes the line about the circle's
    // owner or admin.
    service.answer("POST /api/v1/items/a1/steps/s9/take", 409,
                   R"({"error":{"code":"step_taken","message":"taken"}})");
    service.answer("POST /api/v1/ai/chats/c1/files/f1/look", 200, R"({"ok":true})");
    service.answer("POST /api/v1/ai/chats/c1/files/f2/look", 403, R"({"error":{"code":"forbidden","message":"no"}})");
    service.answer("POST /api/v1/ai/module-action", 200, R"({"id":"m1"})");

    const auto apply = [](ResultCardsModel& model) { runTask(model.apply()); };
    // apply() settles the result with a note. Answering an invitation, taking a step and setting a
    // cover act alone: they leave an outcome under "guest-0" or "look-0", numbered by position,
    // and do not settle. The habit is the one card in its result, so confirming it also settles,
    // and its outcome is keyed by its own id, "m1". Presence is read before it is written, hence
    // GET and then PUT.
    const QList<Row> rows{
        {"new task", R"({"drafts":[{"title":"Buy milk","source":"chat"}]})", apply, {"create"}, {}, "Added 1 task", {}},
        {"edit of a stored task",
         R"({"drafts":[],"edits":[{"target":"report","candidates":[{"id":"item1","title":"Report","spaceId":"mine",
            "status":"open","steps":[]}],"chosen":["item1"],"changes":{"title":"Annual report"}}]})",
         apply, {"patch"}, {}, "Changed 1 task", {}},
        {"own presence", R"({"drafts":[],"people":[{"who":{"kind":"user","id":"acc1","name":"Me","me":true},"mode":"gym"}]})",
         apply, {}, {"GET /api/v1/me/presence", "PUT /api/v1/me/presence"}, "Done: people updated", {}},
        {"finance only, no overview", R"({"drafts":[{"title":"Lunch","source":"chat","money":{"kind":"expense",
            "status":"actual","asset":"KZT","amount":"150000","only":true}}]})",
         apply, {}, {}, "Not saved — try again", {}},
        {"answer an invitation", R"({"drafts":[],"guestActions":[{"kind":"answer","itemId":"a1","title":"Picnic"}]})",
         [](ResultCardsModel& model) { runTask(model.confirmGuestAction(0)); }, {},
         {"POST /api/v1/items/a1/guests/answer"}, std::nullopt, {"guest-0", "Done"}},
        {"a step someone took", R"({"drafts":[],"guestActions":[{"kind":"take","itemId":"a1","title":"Picnic",
            "stepId":"s9","stepTitle":"Bread"}]})",
         [](ResultCardsModel& model) { runTask(model.confirmGuestAction(0)); }, {},
         {"POST /api/v1/items/a1/steps/s9/take"}, std::nullopt, {"guest-0", "Someone else has already taken this step"}},
        {"a cover", R"({"drafts":[],"looks":[{"target":"space","id":"mine","name":"Home","slot":"banner","chatId":"c1",
            "fileId":"f1","fileName":"a.jpg"}]})",
         [](ResultCardsModel& model) { runTask(model.setLook(0)); }, {}, {"POST /api/v1/ai/chats/c1/files/f1/look"},
         std::nullopt, {"look-0", "«Home» cover is set"}},
        {"a cover not allowed", R"({"drafts":[],"looks":[{"target":"circle","id":"k","name":"Kin","slot":"thumb",
            "chatId":"c1","fileId":"f2","fileName":"a.jpg"}]})",
         [](ResultCardsModel& model) { runTask(model.setLook(0)); }, {}, {"POST /api/v1/ai/chats/c1/files/f2/look"},
         std::nullopt, {"look-0", "Only the circle owner or an admin can change the look here"}},
        {"a habit", R"({"drafts":[],"moduleActions":[{"id":"m1","module":"habit","action":"create","spaceId":"mine",
            "title":"Walk"}]})",
         [](ResultCardsModel& model) { runTask(model.confirmModuleAction(0)); }, {}, {"POST /api/v1/ai/module-action"},
         "Cards reviewed", {"m1", "Cards reviewed"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture. Requests and settle calls are cleared for each, but queued
        // operations stay, so their number is remembered and the comparison starts from there.
        service.requests.clear();
        settled.clear();
        const qsizetype queuedBefore = queuedOps().size();
        const std::unique_ptr<ResultCardsModel> model = cards(row.result);
        row.act(*model);
        settle();
        EXPECT_EQ(queuedOps().mid(queuedBefore), row.ops);
        EXPECT_EQ(requests(), row.requests);
        if (row.note) {
            ASSERT_EQ(settled.size(), 1);
            EXPECT_EQ(settled.first().first, *row.note);
        } else {
            EXPECT_TRUE(settled.isEmpty());
        }
        if (!row.outcome.first.isEmpty()) {
            EXPECT_EQ(model->actionNotes().value(row.outcome.first), row.outcome.second);
        }
        // Holds for the refused rows too: a model left busy after an error would block the next
        // action.
        EXPECT_FALSE(model->busy());
    }
}

// Money proposed with a reply is recorded through the finance service when
// the card is applied; each row's outcome joins the note the card settles
// with, and the tasks are written whatever became of the money.
TEST_F(ResultCardsTest, MoneyIsRecordedAndItsOutcomeJoinsTheNote)
{
    // The typed text, when there is any, is entered as the first draft's amount before applying.
    // The answers map a request to a status and body, and amountSent is the sum found in the
    // request body, empty when nothing was sent.
    struct Row {
        const char* name;
        const char* result;
        QString typed;
        QHash<QString, QPair<int, QByteArray>> answers;
        QStringList ops;
        QStringList finance;
        QString note;
        QString amountSent;
        // Recorded money has the finance screens read it again, after the
        // apply's own requests.
        bool reloads;
    };
    // One account that holds only KZT. That is why the USD row stops after this request with "no
    // account in this currency".
    const QByteArray overview = R"({"profile":{"baseAsset":"KZT","monthStart":1},"accounts":[{"id":"a1","name":"Card",
        "kind":"card","assets":[{"code":"KZT","opening":"0"}],"balances":[],"archived":false,"version":1,
        "updatedAt":"2026-01-01T00:00:00.000Z"}],"categories":[],"objects":[],"institutions":[]})";
    // Answers both the POST of a new operation and the PATCH of a planned one. Its amount of 1
    // differs from the sums in the rows, which are read from the requests.
    const QByteArray operation = R"({"id":"op1","kind":"expense","status":"actual","at":"2026-01-01T00:00:00.000Z",
        "from":{"accountId":"a1","asset":"KZT","amount":"1"},"objectIds":[],"tags":[],"source":"vovuvado",
        "needsReview":false,"version":1,"updatedAt":"2026-01-01T00:00:00.000Z"})";
    // The planned operation that the last row finds and turns actual. Its id, "plan", is the end
    // of the PATCH path expected there.
    const QByteArray planned = R"({"items":[{"id":"plan","kind":"expense","status":"planned",
        "at":"2026-01-01T00:00:00.000Z","from":{"accountId":"a1","asset":"KZT","amount":"1"},"objectIds":[],"tags":[],
        "source":"vovuvado","needsReview":false,"version":4,"updatedAt":"2026-01-01T00:00:00.000Z"}]})";
    const QPair<int, QByteArray> refused{500, R"({"error":{"code":"down","message":"down"}})"};
    const QString getOverview = QStringLiteral("GET /api/v1/finance");
    const QString postOperation = QStringLiteral("POST /api/v1/finance/operations");
    // The note puts the tasks first and the money after them, joined by a dot. Typing "1 500,5"
    // sends 150050 minor units. Without an amount the apply gives up before it reads the overview,
    // so no request is expected. When the service refuses the money, the task is still queued as
    // "create" and the note carries both facts. The last row queues "complete", because its edit
    // marks the task done, and sends 7700 with the PATCH.
    const QList<Row> rows{
        {"money only, recorded",
         R"({"drafts":[{"title":"Lunch","source":"chat","money":{"kind":"expense","status":"actual","asset":"KZT",
            "amount":"150000","only":true}}]})",
         {}, {{getOverview, {200, overview}}, {postOperation, {200, operation}}}, {}, {getOverview, postOperation},
         "money recorded", "150000", true},
        {"money only, typed amount",
         R"({"drafts":[{"title":"Lunch","source":"chat","money":{"kind":"expense","status":"actual","asset":"KZT",
            "only":true}}]})",
         "1 500,5", {{getOverview, {200, overview}}, {postOperation, {200, operation}}}, {},
         {getOverview, postOperation}, "money recorded", "150050", true},
        {"money only, nothing typed: no overview is read",
         R"({"drafts":[{"title":"Lunch","source":"chat","money":{"kind":"expense","status":"actual","asset":"KZT",
            "only":true}}]})",
         {}, {{getOverview, {200, overview}}}, {}, {}, "Not saved — try again", {}, false},
        {"no account in the currency",
         R"({"drafts":[{"title":"Lunch","source":"chat","money":{"kind":"expense","status":"actual","asset":"USD",
            "amount":"500","only":true}}]})",
         {}, {{getOverview, {200, overview}}}, {}, {getOverview}, "no account in this currency — money not recorded",
         {}, false},
        {"a task whose money the service refuses",
         R"({"drafts":[{"title":"Pay rent","source":"chat","money":{"kind":"expense","status":"planned",
            "asset":"KZT","amount":"9900"}}]})",
         {}, {{getOverview, {200, overview}}, {postOperation, refused}}, {"create"}, {getOverview, postOperation},
         "Added 1 task · Not saved — try again", "9900", false},
        {"an edit's fact turns the planned operation actual",
         R"({"drafts":[],"edits":[{"target":"report","candidates":[{"id":"item1","title":"Report","spaceId":"mine",
            "status":"open","steps":[]}],"chosen":["item1"],"changes":{"done":true,"money":{"kind":"expense",
            "status":"actual","asset":"KZT","amount":"7700"}}}]})",
         {},
         {{getOverview, {200, overview}}, {"GET /api/v1/finance/operations", {200, planned}},
          {"PATCH /api/v1/finance/operations/plan", {200, operation}}},
         {"complete"}, {getOverview, "GET /api/v1/finance/operations", "PATCH /api/v1/finance/operations/plan"},
         "Changed 1 task · money recorded", "7700", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service.requests.clear();
        settled.clear();
        // The map's order does not matter, as each answer is registered under its own key before
        // the model is made.
        for (auto it = row.answers.cbegin(); it != row.answers.cend(); ++it)
            service.answer(it.key(), it.value().first, it.value().second);
        const qsizetype queuedBefore = queuedOps().size();
        const std::unique_ptr<ResultCardsModel> model = cards(row.result);
        if (!row.typed.isEmpty())
            model->setDraftAmount(0, row.typed);
        runTask(model->apply());
        settle();
        // Routes stay registered until removed. Left in place, the 500 for the POST or the list of
        // planned operations would answer requests of a later row.
        for (auto it = row.answers.cbegin(); it != row.answers.cend(); ++it)
            service.routes.remove(it.key());

        EXPECT_EQ(queuedOps().mid(queuedBefore), row.ops);
        QStringList finance;
        QString amountSent;
        for (const ZazorClient::Request& request : service.requests) {
            if (!request.url.path().startsWith(u"/api/v1/finance"))
                continue;
            finance.append(ScriptedService::key(request));
            // Each request with a body overwrites the sum, so the last one counts. Reads have no
            // body and leave it as it was.
            if (request.body)
                amountSent = JsonReader::parse(*request.body).toObject().value("from").toObject().value("amount").toString();
        }
        // The apply's own requests must come first and in this order. Whatever follows them is
        // judged by the next check, where a second read of the overview is expected exactly when
        // money was recorded.
        EXPECT_EQ(finance.mid(0, row.finance.size()), row.finance);
        EXPECT_EQ(finance.mid(row.finance.size()).contains(getOverview), row.reloads) << finance.join(u',').toStdString();
        EXPECT_EQ(amountSent, row.amountSent);
        ASSERT_EQ(settled.size(), 1);
        EXPECT_EQ(settled.first().first, row.note);
        // Settled either way: the note is the card's outcome line, nothing is
        // left chosen and no failure line is shown.
        EXPECT_EQ(model->note(), row.note);
        // The choices are emptied even in the rows where the money was not recorded, so the card
        // cannot be applied a second time and repeat the task.
        EXPECT_TRUE(model->draftsOn().isEmpty());
        EXPECT_FALSE(model->failure());
        EXPECT_FALSE(model->busy());
    }
}

// The first part holds the settle open to see what a double click does, then lets it fail. The
// second part presses the same card again and expects the result to be sent without another task.
TEST_F(ResultCardsTest, ApplyingTwiceCreatesOneTaskAndAFailedSettleOffersToSendAgain)
{
    AssistantResultCards view(*data, resultOf(R"({"drafts":[{"title":"Buy milk","source":"chat"}]})"), {},
                              settleAction());
    view.show();
    settle();
    // Set before the click, because the settle action looks at the gate when it starts.
    settleGate = SharedOutcome<bool>();
    settleAnswer = false;
    auto* apply = view.findChild<QPushButton*>(QStringLiteral("assistant.apply"));
    ASSERT_NE(apply, nullptr);
    // The second click comes before events are processed, while the first apply is still under
    // way. Without the busy check it would queue a second "create".
    QTest::mouseClick(apply, Qt::LeftButton);
    QTest::mouseClick(apply, Qt::LeftButton);
    settle();
    EXPECT_TRUE(view.model().busy());
    // This true only opens the gate. What the settle action returns is settleAnswer, still false,
    // so the model sees a failed settle.
    settleGate->resolve(true);
    settle();
    EXPECT_EQ(queuedOps(), QStringList{"create"});
    ASSERT_EQ(settled.size(), 1);

    // The task stays saved; the card keeps it for another settle.
    ResultCardsModel& model = view.model();
    EXPECT_EQ(model.failure(), QStringLiteral("The tasks are saved on this device, but the chat result was not sent. "
                                              "Try sending the result again."));
    // The applied list is kept so that it can be sent again. The button turns into "Send result",
    // Cancel is disabled, and draft 0 counts as completed, so another press does not create it.
    EXPECT_EQ(model.pendingApplied().size(), 1);
    EXPECT_EQ(model.primaryTitle(), QStringLiteral("Send result"));
    EXPECT_TRUE(model.primaryEnabled());
    EXPECT_FALSE(model.cancelEnabled());
    EXPECT_TRUE(model.completedDrafts().contains(0));

    settleGate.reset();
    settleAnswer = true;
    // Looked up again in case the view replaced the button when its title changed.
    apply = view.findChild<QPushButton*>(QStringLiteral("assistant.apply"));
    QTest::mouseClick(apply, Qt::LeftButton);
    settle();
    // Still one "create" after the second press, and the list sent is equal to the first one, so
    // the retry reuses what was kept.
    EXPECT_EQ(queuedOps(), QStringList{"create"});
    ASSERT_EQ(settled.size(), 2);
    EXPECT_EQ(settled.last().first, QStringLiteral("Added 1 task"));
    EXPECT_EQ(settled.last().second, settled.first().second);
    EXPECT_FALSE(model.failure());
}

TEST_F(ResultCardsTest, AStopKeepsTheUnfinishedChoices)
{
    // The second draft has more steps than an item may hold: nothing is
    // written, and the limit says why.
    QString steps;
    // Builds "s0","s1" and so on up to "s50", 51 steps against a limit of 50. The comma is skipped
    // before the first.
    for (int i = 0; i < 51; ++i)
        steps += QStringLiteral("%1\"s%2\"").arg(i ? "," : "").arg(i);
    const QByteArray json = QStringLiteral(R"({"drafts":[{"title":"One","source":"chat"},
        {"title":"Two","source":"chat","steps":[%1]}]})").arg(steps).toUtf8();
    const std::unique_ptr<ResultCardsModel> model = cards(json.constData());
    runTask(model->apply());
    // The first draft is within the limit and would come first, yet it is not queued either: the
    // limits are checked for the whole choice before any write. Both drafts stay chosen for
    // another try.
    EXPECT_TRUE(queuedOps().isEmpty());
    EXPECT_EQ(model->failure(), QStringLiteral("An item can have up to 50 steps."));
    EXPECT_EQ(model->draftsOn(), (QSet<int>{0, 1}));
    EXPECT_TRUE(settled.isEmpty());
}

// A draft row's island picker reads a dash until one is chosen and lists
// the islands; the island that was heard is made by the button under it. A
// chat card's island menu ends with that entry instead.
TEST_F(ResultCardsTest, TheIslandPickerHoldsTheIslandsAndTheNewOneGoesBelowIt)
{
    // The place has a heard word but no spaceId, so the draft starts without an island.
    const QByteArray heard = R"({"drafts":[{"title":"Rake the leaves","source":"chat",
        "place":{"heard":"dacha"}}]})";
    // Lists a menu's entries by object name, in order and without separators, so the checks do not
    // depend on the islands' names.
    const auto entries = [](QToolButton* picker) {
        QStringList names;
        for (QAction* action : picker->menu()->actions()) {
            if (!action->isSeparator())
                names.append(action->objectName());
        }
        return names;
    };
    // A set, because the order of the islands in the menu is not part of what is checked.
    const QSet<QString> islands{"assistant.draft.0.space.family", "assistant.draft.0.space.mine"};
    {
        // The first half uses the chat cards of the pixel world. The block ends with the guard
        // restoring the setting, so the second half builds its view in the plain look.
        PixelWorldSetting::setEnabled(true);
        const auto flat = qScopeGuard([] { PixelWorldSetting::setEnabled(false); });
        AssistantResultCards cards(*data, resultOf(heard), {}, settleAction());
        cards.show();
        settle();
        // The island menu belongs to the editing form, so editing is turned on before the menu is
        // looked up.
        cards.model().setEditing(true);
        settle();
        auto* menu = cards.findChild<QToolButton*>(QStringLiteral("assistant.draft.0.island"));
        ASSERT_NE(menu, nullptr);
        const QStringList inMenu = entries(menu);
        // Two islands and the new-island entry. The size is asserted first because the next lines
        // take iterators up to the second entry and read the last.
        ASSERT_EQ(inMenu.size(), 3);
        EXPECT_EQ(QSet<QString>(inMenu.cbegin(), inMenu.cbegin() + 2), islands);
        EXPECT_EQ(inMenu.last(), QStringLiteral("assistant.draft.0.newSpace"));
        EXPECT_EQ(cards.findChildren<QPushButton*>(QStringLiteral("assistant.draft.0.newSpace")).size(), 0);
    }

    AssistantResultCards view(*data, resultOf(heard), {}, settleAction());
    view.show();
    settle();
    auto* picker = view.findChild<QToolButton*>(QStringLiteral("assistant.draft.0.spaces"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->text(), L10n::Voice::draftsTo(QStringLiteral("—")));
    ASSERT_NE(picker->menu(), nullptr);
    const QStringList inMenu = entries(picker);
    EXPECT_EQ(QSet<QString>(inMenu.cbegin(), inMenu.cend()), islands);
    // Comparing sets would hide an island listed twice, so the number of entries is compared as
    // well.
    EXPECT_EQ(inMenu.size(), islands.size());
    auto* create = view.findChild<QPushButton*>(QStringLiteral("assistant.draft.0.newSpace"));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->text(), L10n::Voice::createSpace(QStringLiteral("dacha")));
    ASSERT_TRUE(create->isEnabled());
    // The button asks for a new island for draft 0 and creates nothing yet. The request is closed
    // again so that the rest of the test can choose an existing island.
    create->click();
    EXPECT_EQ(view.model().newSpaceFor(), 0);
    view.model().closeNewSpace();
    settle();

    // Looked up again because the earlier pointer may belong to a picker that has since been
    // redrawn.
    picker = view.findChild<QToolButton*>(QStringLiteral("assistant.draft.0.spaces"));
    picker->menu()->findChild<QAction*>(QStringLiteral("assistant.draft.0.space.mine"))->trigger();
    settle();
    EXPECT_EQ(view.model().draftSpaces().value(0), QStringLiteral("mine"));
    QStringList shown;
    // Counts visible pickers only, so one that a redraw has hidden but not yet deleted does not
    // spoil the count.
    for (QToolButton* each : view.findChildren<QToolButton*>(QStringLiteral("assistant.draft.0.spaces"))) {
        if (each->isVisible())
            shown.append(each->text());
    }
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Into: "))) << shown.first().toStdString();
}

// The chat cards of the world look: what the primary button says follows
// the chosen drafts that can go (three, two, one, money alone), with the
// hint and a disabled button while nothing is chosen.
TEST_F(ResultCardsTest, TheChatCardsSayHowManyGoAndRecordMoneyAlone)
{
    PixelWorldSetting::setEnabled(true);
    const auto flat = qScopeGuard([] { PixelWorldSetting::setEnabled(false); });
    // Five drafts: three plain tasks at 0 to 2, money alone at 3, and at 4 a task whose heard
    // island does not exist. The steps below refer to them by these numbers.
    AssistantResultCards view(*data, resultOf(R"({"drafts":[{"title":"Rake","source":"chat"},
        {"title":"Sweep","source":"chat"},{"title":"Mow","source":"chat"},
        {"title":"Lunch","source":"chat","money":{"kind":"expense","status":"actual","asset":"KZT","amount":"150000","only":true}},
        {"title":"Dig","source":"chat","place":{"heard":"dacha"}}]})"),
                              {}, settleAction());
    view.show();
    settle();
    ResultCardsModel& model = view.model();
    ASSERT_EQ(model.layout(), ResultCardsModel::Layout::chatCards);
    // Finds the button on each call, so a redraw between steps cannot leave a stale pointer.
    const auto primary = [&view] { return view.findChild<QPushButton*>(QStringLiteral("assistant.apply")); };
    const auto hinted = [&view] {
        for (const QLabel* label : view.findChildren<QLabel*>())
            if (label->text() == L10n::Islands::ChatCards::selectDrafts() && label->isVisibleTo(&view))
                return true;
        return false;
    };
    // Toggles only when the state differs, so the test does not depend on which drafts were chosen
    // at the start.
    const auto choose = [&](int draft, bool on) {
        if (model.draftsOn().contains(draft) != on)
            model.toggleDraft(draft);
        settle();
    };
    // Starts from a known choice: the three plain tasks on, the other two off.
    for (int draft : {3, 4})
        choose(draft, false);
    for (int draft : {0, 1, 2})
        choose(draft, true);
    // The steps build on each other: the first turns nothing off and counts 3, the second drops
    // draft 2 and leaves two, the third drops draft 1 and leaves one.
    const struct {
        QList<int> off;
        QString title;
    } steps[] = {{{}, L10n::Islands::ChatCards::putMany(QStringLiteral("3"))},
                 {{2}, L10n::Islands::ChatCards::putTwo()},
                 {{1}, L10n::Islands::ChatCards::putOne()}};
    for (const auto& step : steps) {
        for (int draft : step.off)
            choose(draft, false);
        ASSERT_NE(primary(), nullptr);
        EXPECT_EQ(primary()->text(), step.title);
        EXPECT_TRUE(primary()->isEnabled());
        EXPECT_FALSE(hinted());
    }

    // With nothing chosen the title falls back to the one for a single task, so only the disabled
    // button and the hint tell this state from the one before.
    choose(0, false);
    EXPECT_EQ(primary()->text(), L10n::Islands::ChatCards::putOne());
    EXPECT_FALSE(primary()->isEnabled());
    EXPECT_TRUE(hinted()) << "nothing chosen: how to choose";

    // Draft 3 is now the only choice and carries money without a task, so the button speaks of
    // recording. With draft 0 back, both are counted and the title is the one for two.
    choose(3, true);
    EXPECT_EQ(primary()->text(), L10n::Finance::record()) << "money alone is recorded";
    choose(0, true);
    EXPECT_EQ(primary()->text(), L10n::Islands::ChatCards::putTwo()) << "a task with it counts again";

    // A task without an island is not counted and holds the button back.
    ASSERT_FALSE(model.draftSpaces().contains(4));
    // Three drafts are chosen now, but the title stays at two because draft 4 has no island. The
    // button is disabled for the whole choice, even though the other two could go.
    choose(4, true);
    EXPECT_EQ(primary()->text(), L10n::Islands::ChatCards::putTwo());
    EXPECT_FALSE(primary()->isEnabled());
}

// A chat card's due menu: "No due date" stores the empty text, which the
// chip reads as no due date although the draft has its own; the quick dates
// store the end of their day, shown without a time; "Pick a date…" opens the
// date sheet, whose Done stores the chosen day and time.
TEST_F(ResultCardsTest, TheChatCardDueChoicesStoreWhatTheChipShows)
{
    PixelWorldSetting::setEnabled(true);
    const auto flat = qScopeGuard([] { PixelWorldSetting::setEnabled(false); });
    QWidget window;
    window.resize(700, 700);
    auto* layout = new QVBoxLayout(&window);
    // The layout gives the view to the window, which deletes it, so it is created with new and not
    // kept in an owner of its own.
    auto* view = new AssistantResultCards(*data, resultOf(R"({"drafts":[{"title":"Call the bank","source":"chat",
        "due":"2026-01-16T09:00:00Z"}]})"), {}, settleAction());
    layout->addWidget(view);
    window.show();
    settle();
    ResultCardsModel& model = view->model();
    // Reads the first chip of the first visible, non-empty chip row, which is where the summary
    // shows the due date. Empty text means that no such row was found.
    const auto dueChip = [view] {
        for (const FlowChips* chips : view->findChildren<FlowChips*>())
            if (chips->isVisibleTo(view) && !chips->chips().isEmpty())
                return chips->chips().first().text;
        return QString();
    };
    // The menu exists in the editing form and the chip in the summary, so this turns editing on,
    // triggers the entry and turns editing off again. A failed ASSERT inside leaves just this
    // lambda, and the test goes on.
    const auto choose = [&](const char* entry) {
        if (!model.editing()) {
            model.setEditing(true);
            settle();
        }
        auto* menu = view->findChild<QToolButton*>(QStringLiteral("assistant.draft.0.dueMenu"));
        ASSERT_TRUE(menu && menu->menu());
        QAction* action = menu->menu()->findChild<QAction*>(QStringLiteral("assistant.draft.0.due.") + QLatin1String(entry));
        ASSERT_TRUE(action) << entry;
        action->trigger();
        settle();
        model.setEditing(false);
        settle();
    };
    // Before any choice the chip shows the draft's own date, which is the starting point the
    // cleared date must override.
    EXPECT_EQ(dueChip(), ResultCardDates::dueText(*ResultCardDates::isoDate(QStringLiteral("2026-01-16T09:00:00Z"))));

    choose("clear");
    // The fallback "absent" tells a stored empty text from no entry at all. Without it both would
    // compare equal to an empty QString.
    EXPECT_EQ(model.draftDates().value(0, QStringLiteral("absent")), QString());
    EXPECT_EQ(dueChip(), L10n::Islands::ChatCards::noDue());

    // Today is taken from the fixture's clock in the calendar's zone. Near midnight the UTC date
    // could be a day off from what the menu means by today.
    const Calendar calendar = Calendar::current();
    const QDate today = clock.now().toTimeZone(calendar.timeZone()).date();
    // The -1 marks the entry without a fixed distance, since the start of next week depends on
    // today's weekday.
    for (const auto& [entry, days] : {std::pair{"today", 0}, std::pair{"tomorrow", 1}, std::pair{"nextWeek", -1}}) {
        SCOPED_TRACE(entry);
        choose(entry);
        const std::optional<QDateTime> stored = ResultCardDates::isoDate(model.draftDates().value(0));
        ASSERT_TRUE(stored);
        const QDateTime local = stored->toTimeZone(calendar.timeZone());
        EXPECT_EQ(local.time(), QTime(23, 59, 59)) << "the end of the day";
        if (days >= 0) {
            EXPECT_EQ(local.date(), today.addDays(days));
        } else {
            // If today is itself the first day of the week, next week begins 7 days ahead and not
            // 0, hence the range from 1 to 7.
            const qint64 ahead = today.daysTo(local.date());
            EXPECT_GE(ahead, 1);
            EXPECT_LE(ahead, 7);
            // Qt counts Monday as 1 up to Sunday as 7, while the calendar counts Sunday as 1.
            // Sunday gives 7 % 7 + 1 = 1 and Monday gives 1 % 7 + 1 = 2.
            EXPECT_EQ(local.date().dayOfWeek() % 7 + 1, calendar.firstWeekday()) << "the first day of the week";
        }
        EXPECT_EQ(dueChip(), ResultCardDates::dueText(*stored));
        EXPECT_FALSE(dueChip().contains(QLatin1Char(':'))) << "no time of day";
    }

    choose("pick");
    // Holds the index of the draft whose date is being picked, so 0 means the first draft and only
    // an empty value means that no sheet is wanted.
    ASSERT_EQ(model.pickingDate(), std::optional<int>(0));
    // The sheet is a child of some top-level window and may appear a little later, so the windows
    // are searched repeatedly until it is visible.
    QWidget* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = top->findChild<QWidget*>(QStringLiteral("assistant.dateSheet")); found && found->isVisible())
                sheet = found;
        return sheet != nullptr;
    }));
    // The day is clicked in the picker's month grid.
    auto* picker = sheet->findChild<GraphicalDatePicker*>(QStringLiteral("assistant.dateSheet.day"));
    ASSERT_NE(picker, nullptr);
    // The grid has to show March first, otherwise the cell for the 14th would not be there to
    // click.
    picker->showMonth(QDate(2026, 3, 1));
    const QModelIndex day = picker->model()->indexOf(QDate(2026, 3, 14));
    // An item view takes its mouse events on the viewport, and visualRect() is in the viewport's
    // coordinates, so the click is sent there.
    QTest::mouseClick(picker->grid()->viewport(), Qt::LeftButton, {}, picker->grid()->visualRect(day).center());
    EXPECT_EQ(picker->selectedDate(), QDate(2026, 3, 14));
    sheet->findChild<QTimeEdit*>(QStringLiteral("assistant.dateSheet.time"))->setTime(QTime(10, 30));
    sheet->findChild<QPushButton*>(QStringLiteral("assistant.dateSheet.done"))->click();
    settle();
    // Done must end the picking as well as store the date. The stored text is UTC, so the picked
    // 14 March 10:30 local time is converted before comparing.
    EXPECT_FALSE(model.pickingDate());
    EXPECT_EQ(ResultCardDates::isoDate(model.draftDates().value(0)),
              std::optional<QDateTime>(QDateTime(QDate(2026, 3, 14), QTime(10, 30)).toUTC()));
}

// On a goal or habit card the day's mark and the goal's status stand a size
// above the card's other lines.
TEST_F(ResultCardsTest, AGoalOrHabitCardRaisesItsMarkAndStatus)
{
    // One mark and one status in a single result, each card found later by its id.
    AssistantResultCards view(*data, resultOf(R"({"drafts":[],"moduleActions":[
        {"id":"h1","module":"habit","action":"mark","spaceId":"mine","spaceName":"Home","title":"Run",
         "date":"2026-03-14","markValue":"done"},
        {"id":"g1","module":"goal","action":"update","spaceId":"mine","title":"Read","goalStatus":"reached",
         "reachedAt":"2026-03-25T12:00:00Z"}]})"), {}, settleAction());
    view.show();
    settle();
    struct Case {
        const char* card;
        QString text;
        TypeScale::Style style;
    };
    // "Home" in footnote size is the ordinary line to compare with. The mark and the status must
    // be one size up, in subheadline.
    for (const Case& c : {Case{"h1", "Home", TypeScale::Style::footnote},
                          Case{"h1", "2026-03-14 · Done", TypeScale::Style::subheadline},
                          Case{"g1", "Reached", TypeScale::Style::subheadline}}) {
        SCOPED_TRACE(c.text.toStdString());
        auto* card = view.findChild<QWidget*>(QStringLiteral("assistant.module.") + QLatin1String(c.card));
        ASSERT_NE(card, nullptr);
        QLabel* line = nullptr;
        // Labels are found by their exact text, so a change in wording fails at the null check and
        // not at the font.
        for (QLabel* label : card->findChildren<QLabel*>())
            if (label->text() == c.text)
                line = label;
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->font(), TypeScale::font(c.style));
    }
}

// A draft row's due date reads as the abbreviated date, its time only when
// it has one, and its people come with their symbol.
TEST_F(ResultCardsTest, ADraftRowShowsItsDueAbbreviatedAndItsPeopleWithTheirSymbol)
{
    // The draft has no due date of its own. The dates are set through the model in the loop, one
    // after the other on the same view.
    AssistantResultCards view(*data, resultOf(R"({"drafts":[{"title":"Call the bank","source":"chat",
        "assignees":[{"kind":"person","id":"p1","name":"Ann"},{"kind":"person","id":"p2","name":"Bo"}]}]})"), {},
                              settleAction());
    view.show();
    settle();
    ResultCardsModel& model = view.model();
    struct Case {
        QTime time;
        QString shown;
    };
    // 23:59 stands for a day without a time, so just the date is shown, while 9:30 is written out.
    // The moment is built in local time and passed on as UTC, and must read as local again.
    for (const Case& c : {Case{QTime(23, 59), "Mar 14, 2026"}, Case{QTime(9, 30), "Mar 14, 2026, 9:30 AM"}}) {
        SCOPED_TRACE(c.shown.toStdString());
        model.setDue(0, QDateTime(QDate(2026, 3, 14), c.time).toUTC());
        settle();
        auto* due = view.findChild<QWidget*>(QStringLiteral("assistant.draft.0.due"));
        ASSERT_NE(due, nullptr);
        EXPECT_EQ(due->findChild<QToolButton*>(QStringLiteral("item.date.calendar"))->text(), c.shown);
    }

    auto* people = view.findChild<QWidget*>(QStringLiteral("assistant.draft.0.assignees"));
    ASSERT_NE(people, nullptr);
    auto* symbol = people->findChild<QLabel*>(QStringLiteral("assistant.draft.0.assignees.symbol"));
    ASSERT_NE(symbol, nullptr);
    const QPixmap drawn = symbol->pixmap();
    // The expected symbol is drawn at the height found on the label, so this checks which symbol
    // and colour are used but not the size. Images are compared because QPixmap has no equality
    // operator.
    EXPECT_EQ(drawn.toImage(), SymbolTable::pixmap(u"person.2", drawn.height(), Theme::text().current()).toImage());
    // The names stand in a label next to the symbol, joined in the draft's order.
    bool named = false;
    for (QLabel* label : people->findChildren<QLabel*>())
        named = named || label->text() == u"Ann, Bo";
    EXPECT_TRUE(named);
}

// A created task's row in the settled list: the day muted after "Open
// task", and a press on the day opens the task as the rest of the row does.
TEST_F(ResultCardsTest, TheSettledListOpensATaskFromItsMutedDay)
{
    const auto task = [](const char* json) { return AppliedTask::fromJson(QJsonDocument::fromJson(json).object()); };
    // One created task with a date and one changed task without. Only the first is expected to
    // have a day label.
    const QList<AppliedTask> applied{
        task(R"({"id":"t1","title":"Buy milk","spaceId":"mine","kind":"created","at":"2026-03-14T12:00:00Z"})"),
        task(R"({"id":"t2","title":"Report","spaceId":"mine","kind":"changed"})")};
    const AssistantResult result = resultOf(R"({"drafts":[{"title":"Buy milk","source":"chat"}]})");
    // A message that already carries a note and applied tasks is what makes the view show the
    // settled list in place of the cards to choose from.
    const ChatMessage message = ChatMessage::make(QStringLiteral("m1"), QStringLiteral("c1"), QStringLiteral("assistant"),
                                                  QString(), QDateTime::currentDateTimeUtc(), result,
                                                  QStringLiteral("Added 1 task"), applied);
    // Declared before the view, whose route handler appends to it by reference.
    QList<Route> opened;
    AssistantResultCards view(*data, message, result, [&opened](const Route& route) { opened.append(route); },
                              settleAction());
    view.show();
    settle();
    auto* day = view.findChild<QLabel*>(QStringLiteral("assistant.applied.t1.date"));
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->text(), QStringLiteral("· Mar 14, 2026"));
    EXPECT_EQ(day->palette().color(QPalette::WindowText), Theme::textMuted().current());
    QTest::mouseClick(day, Qt::LeftButton);
    // Exactly one route: the press must reach the row through the label, without the label and the
    // row both opening the task.
    EXPECT_EQ(opened, QList<Route>{Route::item(QStringLiteral("t1"))});
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("assistant.applied.t2.date")), nullptr) << "a changed task has no day";
    // The second row has no day, so it is pressed as a whole and adds the second route.
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("assistant.applied.t2")), Qt::LeftButton);
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(ResultCardsTest, PreparationChoosesOnceAndOnlyWhatIsSure)
{
    // Draft 0 is plain, 1 is marked unsure and 2 resembles an existing task, so those two start
    // off. Draft 3 names an island that is not known and starts on without one, while 4 has an
    // island that exists. Of the people, the first is still open and the second is settled.
    const std::unique_ptr<ResultCardsModel> model = cards(R"({"drafts":[
        {"title":"Plain","source":"chat"},
        {"title":"Unsure","source":"chat","unsure":true},
        {"title":"Like another","source":"chat","similar":[{"id":"x","title":"Plain","status":"open"}]},
        {"title":"Heard nowhere","source":"chat","place":{"heard":"dacha"}},
        {"title":"Family","source":"chat","place":{"heard":"family","spaceId":"family"}}],
      "people":[{"who":{"kind":"user","id":"a","name":"A"},"open":true},
                {"who":{"kind":"user","id":"b","name":"B"},"mood":"tired"}]})");
    EXPECT_EQ(model->draftsOn(), (QSet<int>{0, 3, 4}));
    // A draft that names no place goes to the personal island, but one whose heard place is
    // unknown gets none, so it is not quietly put in the wrong one.
    EXPECT_EQ(model->draftSpaces().value(0), QStringLiteral("mine"));
    EXPECT_FALSE(model->draftSpaces().contains(3));
    EXPECT_EQ(model->draftSpaces().value(4), QStringLiteral("family"));
    // The open person is listed apart for a decision, and the other, at index 1, is chosen.
    EXPECT_EQ(model->peopleOn(), QSet<int>{1});
    EXPECT_EQ(model->openChanges().size(), 1);
    // The draft without an island keeps Apply disabled.
    EXPECT_TRUE(model->selectionNeedsSpace());
    EXPECT_FALSE(model->primaryEnabled());

    // A second prepare() must not choose again, or a redraw that calls it would bring back a draft
    // the user had turned off.
    model->toggleDraft(0);
    model->prepare();
    EXPECT_FALSE(model->draftsOn().contains(0));
}

// A reply's row is redrawn when the look or the consent changes, and its
// cards stay with the choices made on them; a new result makes new cards.
TEST_F(ResultCardsTest, AReplyRowKeepsItsCardsAndTheirChoicesAcrossRedraws)
{
    AssistantModel assistant(*data, client());
    // Counts how often the row asks for cards. A redraw must leave it at 1, and a new result must
    // raise it to 2.
    int made = 0;
    AssistantChatContext context;
    context.data = data.get();
    // Returns a plain pointer that the row places among its own children, where findChild() finds
    // it below. The data and settle action belong to the fixture and outlive the row.
    context.cards = [&](const ChatMessage& message, const AssistantResult& result) -> QWidget* {
        ++made;
        return new AssistantResultCards(*data, message, result, {}, settleAction());
    };
    ChatMessage reply = ChatMessage::make(QStringLiteral("m1"), QStringLiteral("c1"), QStringLiteral("assistant"),
                                          QStringLiteral("Here"), QDateTime::currentDateTimeUtc(),
                                          resultOf(R"({"drafts":[{"title":"Buy milk","source":"chat"}]})"));
    ChatMessageRow row(reply, assistant, context);
    auto* cards = row.findChild<AssistantResultCards*>();
    ASSERT_NE(cards, nullptr);
    // The row is never shown in this test, so the first choices are made by hand before they are
    // changed.
    cards->model().prepare();
    // Remembered so that the later check is about the toggle and not about which state the draft
    // started in.
    const bool wasOn = cards->model().draftsOn().contains(0);
    cards->model().toggleDraft(0);

    PixelWorldSetting::setEnabled(true);
    const auto flat = qScopeGuard([] { PixelWorldSetting::setEnabled(false); });
    assistant.setModerationMissing(true);
    // deleteLater() takes effect in the event loop, which does not run here. Sending the deferred
    // deletions now makes sure that cards dropped by the redraw would really be gone before the
    // pointers are compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(row.findChild<AssistantResultCards*>(), cards);
    EXPECT_EQ(made, 1);
    EXPECT_NE(cards->model().draftsOn().contains(0), wasOn) << "the choice lasts";
    EXPECT_TRUE(cards->model().pixelWorld()) << "the cards take the new look themselves";

    // The message keeps its id and gets another result, so it is the result and not the message
    // that decides whether new cards are made.
    reply.result = resultOf(R"({"drafts":[{"title":"Buy bread","source":"chat"}]})");
    row.setMessage(reply);
    EXPECT_EQ(made, 2);
}

// In the chat cards a check's symbol is replaced in motion, and Edit swaps
// the summaries for the editing forms while the card moves to its new height.
TEST_F(ResultCardsTest, TheChatCardsReplaceTheCheckAndSwapTheirFormInMotion)
{
    PixelWorldSetting::setEnabled(true);
    const auto flat = qScopeGuard([] { PixelWorldSetting::setEnabled(false); });
    // Animations are turned on for this test, since the checks below look at the cards in the
    // middle of their motion.
    Animations::setEnabled(true);
    const auto still = qScopeGuard([] { Animations::setEnabled(false); });
    AssistantResultCards view(*data, resultOf(R"({"drafts":[{"title":"Rake","source":"chat","steps":["bag","rake"]}]})"), {},
                              settleAction());
    // The starting height is what the summary needs at this width, which gives the later growth
    // something to be measured against.
    view.resize(420, view.sizeHint().height());
    view.show();
    // The window has to be on screen before sizes and animations mean anything, so the test stops
    // here if it is not exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    settle();
    ASSERT_EQ(view.model().layout(), ResultCardsModel::Layout::chatCards);
    auto* check = view.findChild<SymbolSwapButton*>(QStringLiteral("assistant.draft.0"));
    ASSERT_NE(check, nullptr);
    EXPECT_GT(check->width(), check->sizeHint().width()) << "the check spans the card";
    check->click();
    settle();
    // Found again by name, because the click may have redrawn the card with another button.
    // Whichever it is must still be swapping after settle(), or the change of symbol was a jump.
    auto* replaced = view.findChild<SymbolSwapButton*>(QStringLiteral("assistant.draft.0"));
    ASSERT_NE(replaced, nullptr);
    EXPECT_TRUE(replaced->swapping());

    const int before = view.height();
    view.model().setEditing(true);
    settle();
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("assistant.collapse")), nullptr);
    // While the height is animated the view is pinned to it, with equal minimum and maximum. The
    // end of the motion is seen when the maximum returns to QWIDGETSIZE_MAX, Qt's value for no
    // limit, and three seconds are allowed for that.
    EXPECT_EQ(view.minimumHeight(), view.maximumHeight()) << "the height moves on its spring";
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.maximumHeight() == QWIDGETSIZE_MAX; }, 3000));
    // Compared after the motion, once the view is no longer pinned, against the height noted
    // before editing began.
    EXPECT_GT(view.sizeHint().height(), before) << "the form is taller than the summary";
}

}  // namespace result_cards_test
