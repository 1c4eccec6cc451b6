/*
 * Checks how money named by the assistant becomes finance operations, and the rules for accounts,
 * amounts, keys and notes behind it. The recording tests send each row's money through a client to
 * a loopback server: answers are queued first, runTask carries the call to its end, and then the
 * outcome and the requests kept by the server are compared. Those rows share one fixed overview
 * and fixed times, so the expected bodies can be written out in full. The later tests call the
 * formatting and rule functions directly, with no server.
 */
#include "ZazorKit/finance/AssistantMoney.h"

#include "api/client/APIError.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/FinanceOverview.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/RunTask.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

namespace assistant_money_recording_test {

using Components::Schemas::AiMoney;
using Components::Schemas::FinanceOverview;
using Outcome = AssistantMoney::Outcome;

// Malformed text or a top-level array gives an empty object, with no error raised. For a row's
// lastBody, an empty object means that no body is compared.
QJsonObject objectOf(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

AiMoney moneyOf(const char* json)
{
    return AiMoney::fromJson(objectOf(json));
}

// An archived tenge account before an open one, a dollar-only account, one
// category and one object.
FinanceOverview overview()
{
    // The order of the accounts matters: "a0" holds KZT but is archived, so KZT has to land on
    // "a1", while USD lands on "a2". No account holds EUR, which the noAccount rows rely on.
    return FinanceOverview::fromJson(objectOf(R"({"profile":{"baseAsset":"KZT","monthStart":1},
        "accounts":[
          {"id":"a0","name":"Old","kind":"card","assets":[{"code":"KZT","opening":"0"}],"balances":[],"archived":true,
           "version":1,"updatedAt":"2026-01-01T00:00:00.000Z"},
          {"id":"a1","name":"Card","kind":"card","assets":[{"code":"KZT","opening":"0"}],"balances":[],
           "archived":false,"version":1,"updatedAt":"2026-01-01T00:00:00.000Z"},
          {"id":"a2","name":"Dollars","kind":"cash","assets":[{"code":"USD","opening":"0"}],"balances":[],
           "archived":false,"version":1,"updatedAt":"2026-01-01T00:00:00.000Z"}],
        "categories":[{"id":"c1","name":"Food","kind":"expense","origin":"user","archived":false,"version":1,
           "updatedAt":"2026-01-01T00:00:00.000Z"}],
        "objects":[{"id":"o1","name":"Car","kind":"car","archived":false,"version":1,
           "updatedAt":"2026-01-01T00:00:00.000Z"}],
        "institutions":[]})"));
}

// The id, status and occurrence are pasted in as they are, so they must need no JSON escaping. A
// null occurrence leaves the itemOccurrence key out, as for a plan tied to the task as a whole.
QByteArray operation(const char* id, const char* status, const char* occurrence, int version)
{
    // Starting from a QByteArray makes each + join bytes; two bare char pointers could not be
    // added.
    QByteArray json = QByteArray(R"({"id":")") + id + R"(","kind":"expense","status":")" + status +
                      R"(","at":"2026-03-01T10:00:00.000Z","from":{"accountId":"a1","asset":"KZT","amount":"100"},
        "objectIds":[],"tags":[],"source":"vovuvado","needsReview":false,"version":)" +
                      QByteArray::number(version) + R"(,"updatedAt":"2026-03-01T10:00:00.000Z")";
    // The object is still open at this point, so the optional key can be added before the closing
    // brace.
    if (occurrence)
        json += QByteArray(R"(,"itemOccurrence":")") + occurrence + '"';
    return json + '}';
}

// Answers both the POST and the PATCH requests below. Its amount of 100 differs from the amounts
// sent, and the outcome is still recorded.
const QByteArray createdOperation = operation("new", "actual", nullptr, 1);
// The id "c9" is not in overview(), so finding it in the operation's categoryId shows that it was
// taken from this answer.
const QByteArray createdCategory = R"({"id":"c9","name":"Cafe","kind":"expense","origin":"vovuvado","archived":false,
    "version":1,"updatedAt":"2026-01-01T00:00:00.000Z"})";

// The extra 500 ms stay in the times sent, but the source key drops them and uses 1772359200
// seconds. They also do not stop a match with an occurrence stored as 10:00:00.000 or
// 10:00:00.900.
const QDateTime at(QDate(2026, 3, 1), QTime(10, 0, 0, 500), Qt::UTC);
// The current time handed to recordFact: a fact is dated 5 March at noon, while its itemOccurrence
// stays on 1 March.
const QDateTime now(QDate(2026, 3, 5), QTime(12, 0), Qt::UTC);

// Each row records one money through the service on loopback: the answers
// it is given in order, the outcome, the requests it sent (method and path)
// and the body of the last one.
TEST(AssistantMoneyRecordingTest, RecordsAsTheServiceAllows)
{
    enum class Call { draft, fact };
    struct Row {
        const char* name;
        Call call;
        const char* money;
        // Must be set in a fact row, because the loop dereferences it for recordFact. A draft row
        // may leave it empty for money tied to no task.
        std::optional<QString> itemId;
        // One answer for each request the row expects, in order, sent with status 200.
        QList<QByteArray> answers;
        Outcome outcome;
        QStringList sent;
        // Left empty where the row sends nothing or ends with a GET.
        QJsonObject lastBody;
    };
    // The name "cafe " matches no category in overview(), so one is created first. "CAR" finds the
    // object "Car" despite the case and gives "o1".
    const char* const lunch = R"({"kind":"expense","status":"planned","asset":"KZT","amount":"150000",
        "categoryName":"cafe ","objectName":"CAR"})";
    // Amounts are minor units written as text: "9900" is 99 tenge, and it goes into the request
    // body unchanged.
    const char* const fact = R"({"kind":"expense","status":"actual","asset":"KZT","amount":"9900"})";
    // The actual operation comes first but belongs to 1 February, so it must not pass for the fact
    // already recorded. The plan for 1 March is the match, and its version 4 becomes the
    // expectedVersion of the PATCH.
    const QByteArray page = "{\"items\":[" + operation("old", "actual", "2026-02-01T10:00:00.000Z", 7) + "," +
                            operation("plan", "planned", "2026-03-01T10:00:00.000Z", 4) + "]}";
    // Neither operation names 1 March. The plan for 1 February is passed over although it comes
    // first, and the one without an occurrence is patched with version 3 and given the missing
    // itemOccurrence.
    const QByteArray whole = "{\"items\":[" + operation("other", "planned", "2026-02-01T10:00:00.000Z", 2) + "," +
                             operation("whole", "planned", nullptr, 3) + "]}";
    // Stored at 10:00:00.900 and asked for at 10:00:00.500: both lie in the same second, so the
    // fact counts as recorded and nothing follows the GET.
    const QByteArray done = "{\"items\":[" + operation("done", "actual", "2026-03-01T10:00:00.900Z", 2) + "]}";
    // A draft without an amount or a fitting account ends before any request, whereas a fact looks
    // up the task's operations first and so can end with noAccount after its GET. A POST spells
    // out its unset fields as null, but money without a task leaves out itemOccurrence and
    // sourceKey even though the call passes an occurrence. A PATCH carries just the expected
    // version, status, time, account side and occurrence.
    const QList<Row> rows{
        {"no amount", Call::draft, R"({"kind":"expense","status":"actual","asset":"KZT"})", "i1", {},
         Outcome::noAmount, {}, {}},
        {"no account holds the asset", Call::draft, R"({"kind":"income","status":"actual","asset":"EUR","amount":"5"})",
         std::nullopt, {}, Outcome::noAccount, {}, {}},
        {"category created by name, object found by name, tied to the task", Call::draft, lunch, "i1",
         {createdCategory, createdOperation}, Outcome::recorded,
         {"POST /api/v1/finance/categories", "POST /api/v1/finance/operations"},
         objectOf(R"({"kind":"expense","status":"planned","at":"2026-03-01T10:00:00.500Z",
            "from":{"accountId":"a1","asset":"KZT","amount":"150000"},"to":null,"rate":null,"fee":null,
            "categoryId":"c9","objectIds":["o1"],"note":"Lunch","original":null,"routeId":null,"shareId":null,
            "itemId":"i1","itemOccurrence":"2026-03-01T10:00:00.500Z",
            "sourceKey":"vovuvado:item:i1:1772359200:planned","source":"vovuvado","needsReview":false})")},
        {"category by id, money on its own", Call::draft,
         R"({"kind":"income","status":"actual","asset":"USD","amount":"500","categoryId":"c1"})", std::nullopt,
         {createdOperation}, Outcome::recorded, {"POST /api/v1/finance/operations"},
         objectOf(R"({"kind":"income","status":"actual","at":"2026-03-01T10:00:00.500Z",
            "from":{"accountId":"a2","asset":"USD","amount":"500"},"to":null,"rate":null,"fee":null,
            "categoryId":"c1","objectIds":[],"note":"Lunch","original":null,"routeId":null,"shareId":null,
            "itemId":null,"source":"vovuvado","needsReview":false})")},
        {"already actual for the occurrence", Call::fact, fact, "i1", {done}, Outcome::recorded,
         {"GET /api/v1/finance/operations"}, {}},
        {"planned one turned actual in place", Call::fact, fact, "i1", {page, createdOperation}, Outcome::recorded,
         {"GET /api/v1/finance/operations", "PATCH /api/v1/finance/operations/plan"},
         objectOf(R"({"expectedVersion":4,"status":"actual","at":"2026-03-05T12:00:00.000Z",
            "from":{"accountId":"a1","asset":"KZT","amount":"9900"},"itemOccurrence":"2026-03-01T10:00:00.500Z"})")},
        {"a plan of the task as a whole takes the occurrence", Call::fact, fact, "i1", {whole, createdOperation},
         Outcome::recorded, {"GET /api/v1/finance/operations", "PATCH /api/v1/finance/operations/whole"},
         objectOf(R"({"expectedVersion":3,"status":"actual","at":"2026-03-05T12:00:00.000Z",
            "from":{"accountId":"a1","asset":"KZT","amount":"9900"},"itemOccurrence":"2026-03-01T10:00:00.500Z"})")},
        {"a plan in another asset needs an account of the fact's", Call::fact,
         R"({"kind":"expense","status":"actual","asset":"EUR","amount":"9900"})", "i1", {page}, Outcome::noAccount,
         {"GET /api/v1/finance/operations"}, {}},
        {"nothing for the task yet", Call::fact, fact, "i1", {R"({"items":[]})", createdOperation}, Outcome::recorded,
         {"GET /api/v1/finance/operations", "POST /api/v1/finance/operations"},
         objectOf(R"({"kind":"expense","status":"actual","at":"2026-03-05T12:00:00.000Z",
            "from":{"accountId":"a1","asset":"KZT","amount":"9900"},"to":null,"rate":null,"fee":null,
            "categoryId":null,"objectIds":[],"note":"Lunch","original":null,"routeId":null,"shareId":null,
            "itemId":"i1","itemOccurrence":"2026-03-01T10:00:00.500Z",
            "sourceKey":"vovuvado:item:i1:1772359200:actual","source":"vovuvado","needsReview":false})")},
    };
    // Shared by the clients of all rows through a pointer, so it has to outlive them and stands
    // outside the loop.
    QtHttpTransport manager;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new server for each row keeps its queued answers and recorded requests apart from
        // those of the other rows.
        LoopbackServer server;
        // Queued before the call starts, so that an answer is ready when the first request
        // arrives.
        for (const QByteArray& answer : row.answers)
            server.enqueue(LoopbackServer::Response::json(200, answer));
        const ZazorClient client({server.baseUrl(), "1.0", "macos", [] { return false; }}, &manager);
        const AiMoney money = moneyOf(row.money);
        // A draft gets the same instant as its occurrence and as its date; a fact gets the
        // occurrence from "at" and its date from "now".
        const Outcome outcome =
            row.call == Call::draft
                ? runTask(AssistantMoney::recordDraft(money, row.itemId, at, at, "Lunch", overview(), client))
                : runTask(AssistantMoney::recordFact(money, *row.itemId, at, "Lunch", overview(), client, now));
        EXPECT_EQ(outcome, row.outcome);
        // The path comes without its query string, so a lookup reads "GET
        // /api/v1/finance/operations" here and its parameters are checked further down.
        QStringList sent;
        for (const LoopbackServer::Request& request : server.requests())
            sent.append(QString::fromLatin1(request.method) + u' ' + request.path());
        EXPECT_EQ(sent, row.sent);
        // The second condition keeps last() off an empty list; the comparison of sent requests has
        // already failed in that case. Key order plays no part in comparing the objects, but a
        // null field and a missing one differ.
        if (!row.lastBody.isEmpty() && !server.requests().isEmpty()) {
            EXPECT_EQ(objectOf(server.requests().last().body), row.lastBody);
        }
        // The first request of a fact is the lookup of the task's operations, so the task's id and
        // the limit belong in its query.
        if (row.call == Call::fact && !server.requests().isEmpty()) {
            const QUrlQuery query(server.requests().first().url());
            EXPECT_EQ(query.queryItemValue("itemId"), "i1");
            EXPECT_EQ(query.queryItemValue("limit"), "50");
        }
    }
}

// An error answer leaves runTask as the client's exception and not as Outcome::failed, so a caller
// has to be ready for both an outcome and a throw.
TEST(AssistantMoneyRecordingTest, AFailedCallThrows)
{
    QtHttpTransport manager;
    LoopbackServer server;
    server.enqueue(LoopbackServer::Response::json(500, R"({"error":{"code":"down","message":"down"}})"));
    const ZazorClient client({server.baseUrl(), "1.0", "macos", [] { return false; }}, &manager);
    // The amount is set and "a1" holds KZT, so the call gets past the local checks and reaches the
    // server.
    const AiMoney money = moneyOf(R"({"kind":"expense","status":"actual","asset":"KZT","amount":"1"})");
    EXPECT_THROW(runTask(AssistantMoney::recordDraft(money, std::nullopt, std::nullopt, now, "x", overview(), client)),
                 ZazorClient::APIError);
}

// Without an occurrence the seconds and their colon are left out. The status at the end gives the
// plan and the fact of one occurrence different keys.
TEST(AssistantMoneyRecordingTest, SourceKeyNamesTheTaskOccurrenceAndStatus)
{
    using Status = AiMoney::StatusPayload;
    EXPECT_EQ(AssistantMoney::sourceKey("i1", std::nullopt, Status::actual), "vovuvado:item:i1:actual");
    EXPECT_EQ(AssistantMoney::sourceKey("i1", at, Status::planned), "vovuvado:item:i1:1772359200:planned");
}

TEST(AssistantMoneyFormatTest, TheSignIsShownOnlyWhenAsked)
{
    struct Row {
        const char* digits;
        const char* asset;
        bool withSign;
        QString shown;
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The number of decimals follows the asset: "5" in USD is 0.05, "12" in USDT is 0.000012, and
    // JPY has none. A whole amount drops its decimals, and zero gets no sign even when one is
    // asked for. The asset may be in lower case, and digits that cannot be read are shown as they
    // stand.
    const QList<Row> rows{
        {"150000", "KZT", false, "1,500 \u20B8"},  {"-150000", "KZT", false, "1,500 \u20B8"},
        {"-150000", "kzt", true, "\u22121,500 \u20B8"}, {"5", "USD", true, "+$0.05"},
        {"0", "USD", true, "$0"},                  {"1234", "JPY", true, "+1,234 JPY"},
        {"12", "usdt", true, "+0.000012 USDT"},      {"x", "USD", true, "x USD"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AssistantMoney::format(row.digits, row.asset, english, row.withSign), row.shown) << row.digits;
}

Components::Schemas::FinanceAccount accountOf(const char* id, QStringList codes, bool archived = false)
{
    Components::Schemas::FinanceAccount account;
    account.id = QString::fromLatin1(id);
    account.archived = archived;
    for (const QString& code : codes)
        account.assets.append({code, QStringLiteral("0")});
    return account;
}

TEST(AssistantMoneyRulesTest, AccountChoice)
{
    // The order is part of the cases: the archived "old" stands before "rub", and "tron" before
    // "bare".
    const QList<Components::Schemas::FinanceAccount> accounts{
        accountOf("old", {"RUB"}, true), accountOf("tron", {"bad code", "USDT@TRC20"}), accountOf("rub", {"RUB"}),
        accountOf("bare", {"USDT"})};
    // Shows the account's own asset code, which can differ from the code asked for.
    auto chosen = [&](const char* asset) {
        const auto choice = AssistantMoney::account(QString::fromLatin1(asset), accounts);
        return choice ? choice->account.id + u' ' + choice->asset : QStringLiteral("(none)");
    };
    EXPECT_EQ(chosen("RUB"), "rub RUB");
    // The exact code wins over an earlier account that matches by symbol.
    EXPECT_EQ(chosen("USDT"), "bare USDT");
    // No account has this exact code, so the part before "@" decides. Both "tron" and "bare" hold
    // USDT, and the earlier one is taken.
    EXPECT_EQ(chosen("USDT@ERC20"), "tron USDT@TRC20");
    EXPECT_EQ(chosen("bad code"), "tron bad code");
    // The case of a code counts here, unlike in format.
    EXPECT_EQ(chosen("usdt"), "(none)");
    EXPECT_EQ(chosen("EUR"), "(none)");
}

TEST(AssistantMoneyRulesTest, OccurrencesAmountsAndNotes)
{
    using Status = AiMoney::StatusPayload;
    // 1900 ms is cut down to second 1, not rounded up to 2.
    const QDateTime epoch = QDateTime::fromMSecsSinceEpoch(1900, Qt::UTC);
    EXPECT_EQ(AssistantMoney::sourceKey("abc", epoch, Status::actual), "vovuvado:item:abc:1:actual");
    EXPECT_EQ(AssistantMoney::sourceKey("abc", QDateTime::fromSecsSinceEpoch(1709251200, Qt::UTC), Status::planned),
              "vovuvado:item:abc:1709251200:planned");

    // The instant each text names, in ms since 1970, or -1 for none.
    const qint64 tenOClock = 1709287200000;
    // The seconds and a zone are both required, and an offset needs its colon. A fraction may be
    // short: 05:30:00.5 at -04:30 is 10:00 UTC plus 500 ms.
    const struct {
        const char* text;
        qint64 ms;
    } occurrences[] = {
        {"2024-03-01T10:00:00Z", tenOClock},
        {"2024-03-01T10:00:00.250Z", tenOClock + 250},
        {"2024-03-01T12:00:00+02:00", tenOClock},
        {"2024-03-01T05:30:00.5-04:30", tenOClock + 500},
        {"2024-03-01", -1},
        {"2024-03-01T10:00:00", -1},
        {"2024-03-01T10:00:00.000", -1},
        {"2024-03-01T10:00Z", -1},
        {"2024-03-01T10:00", -1},
        {"2024-03-01T12:00:00+0200", -1},
        {"2024-03-01T12:00:00+02", -1},
        {"2024-03-01 10:00:00Z", -1},
        {"", -1},
    };
    for (const auto& row : occurrences) {
        const std::optional<QDateTime> read = AssistantMoney::occurrence(QString::fromLatin1(row.text));
        EXPECT_EQ(read ? read->toMSecsSinceEpoch() : -1, row.ms) << row.text;
    }
    EXPECT_FALSE(AssistantMoney::occurrence(std::nullopt));

    Components::Schemas::FinanceOperation operation;
    EXPECT_TRUE(AssistantMoney::sameOccurrence(operation, std::nullopt));
    // 10100 and 10500 ms both fall in second 10 and match; 11000 ms is second 11 and does not.
    operation.itemOccurrence = QDateTime::fromMSecsSinceEpoch(10100, Qt::UTC);
    EXPECT_FALSE(AssistantMoney::sameOccurrence(operation, std::nullopt));
    EXPECT_TRUE(AssistantMoney::sameOccurrence(operation, QDateTime::fromMSecsSinceEpoch(10500, Qt::UTC)));
    EXPECT_FALSE(AssistantMoney::sameOccurrence(operation, QDateTime::fromMSecsSinceEpoch(11000, Qt::UTC)));
    // A missing occurrence must not be taken for the instant 0.
    EXPECT_FALSE(AssistantMoney::sameOccurrence({}, QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)));

    struct Row {
        const char* money;
        QString typed;
        std::optional<QString> amount;
    };
    const char* const rub = R"({"kind":"expense","status":"planned","asset":"RUB"})";
    // An amount already in the money wins over the typed text. Typed text is in major units with a
    // decimal comma, so "1 500,50" roubles become 150050 and "12" becomes 1200. Zero and negative
    // numbers give no amount, and neither does the lower-case asset code.
    const QList<Row> rows{
        {R"({"kind":"expense","status":"planned","asset":"RUB","amount":"7"})", "1 500,50", "7"},
        {rub, "1 500,50", "150050"},
        {rub, QStringLiteral("\u00A0 12\t"), "1200"},
        {rub, "\n", std::nullopt},  // a line break is not trimmed, and reads as nothing
        {rub, "0", std::nullopt},
        {rub, "-5", std::nullopt},
        {R"({"kind":"expense","status":"planned","asset":"JPY"})", "1,234", std::nullopt},
        {R"({"kind":"expense","status":"planned","asset":"rub"})", "5", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AssistantMoney::merged(moneyOf(row.money), row.typed).amount, row.amount) << qPrintable(row.typed);

    using Outcome = AssistantMoney::Outcome;
    // Repeated notes are merged in order of first appearance, and noAmount adds none.
    EXPECT_EQ(AssistantMoney::notes({Outcome::recorded, Outcome::noAmount, Outcome::failed, Outcome::recorded}, "R",
                                    "N", "F"),
              (QStringList{"R", "F"}));
    EXPECT_TRUE(AssistantMoney::notes({}, "R", "N", "F").isEmpty());
    EXPECT_EQ(AssistantMoney::outcomeFromRaw("noAccount"), Outcome::noAccount);
    EXPECT_EQ(AssistantMoney::toRaw(Outcome::failed), "failed");
    EXPECT_EQ(AssistantMoney::outcomeFromRaw("Recorded"), std::nullopt);
}

}  // namespace assistant_money_recording_test
