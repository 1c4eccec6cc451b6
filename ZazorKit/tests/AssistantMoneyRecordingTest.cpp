#include "ZazorKit/finance/AssistantMoney.h"

#include "api/client/APIError.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/FinanceOverview.h"
#include "testing/LoopbackServer.h"
#include "testing/RunTask.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QNetworkAccessManager>

#include <gtest/gtest.h>

namespace assistant_money_recording_test {

using Components::Schemas::AiMoney;
using Components::Schemas::FinanceOverview;
using Outcome = AssistantMoney::Outcome;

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

QByteArray operation(const char* id, const char* status, const char* occurrence, int version)
{
    QByteArray json = QByteArray(R"({"id":")") + id + R"(","kind":"expense","status":")" + status +
                      R"(","at":"2026-03-01T10:00:00.000Z","from":{"accountId":"a1","asset":"KZT","amount":"100"},
        "objectIds":[],"tags":[],"source":"vovuvado","needsReview":false,"version":)" +
                      QByteArray::number(version) + R"(,"updatedAt":"2026-03-01T10:00:00.000Z")";
    if (occurrence)
        json += QByteArray(R"(,"itemOccurrence":")") + occurrence + '"';
    return json + '}';
}

const QByteArray createdOperation = operation("new", "actual", nullptr, 1);
const QByteArray createdCategory = R"({"id":"c9","name":"Cafe","kind":"expense","origin":"vovuvado","archived":false,
    "version":1,"updatedAt":"2026-01-01T00:00:00.000Z"})";

const QDateTime at(QDate(2026, 3, 1), QTime(10, 0, 0, 500), Qt::UTC);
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
        std::optional<QString> itemId;
        QList<QByteArray> answers;
        Outcome outcome;
        QStringList sent;
        QJsonObject lastBody;
    };
    const char* const lunch = R"({"kind":"expense","status":"planned","asset":"KZT","amount":"150000",
        "categoryName":"cafe ","objectName":"CAR"})";
    const char* const fact = R"({"kind":"expense","status":"actual","asset":"KZT","amount":"9900"})";
    const QByteArray page = "{\"items\":[" + operation("old", "actual", "2026-02-01T10:00:00.000Z", 7) + "," +
                            operation("plan", "planned", "2026-03-01T10:00:00.000Z", 4) + "]}";
    const QByteArray done = "{\"items\":[" + operation("done", "actual", "2026-03-01T10:00:00.900Z", 2) + "]}";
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
         R"({"kind":"income","status":"actual","asset":"usd","amount":"500","categoryId":"c1"})", std::nullopt,
         {createdOperation}, Outcome::recorded, {"POST /api/v1/finance/operations"},
         objectOf(R"({"kind":"income","status":"actual","at":"2026-03-01T10:00:00.500Z",
            "from":{"accountId":"a2","asset":"usd","amount":"500"},"to":null,"rate":null,"fee":null,
            "categoryId":"c1","objectIds":[],"note":"Lunch","original":null,"routeId":null,"shareId":null,
            "itemId":null,"source":"vovuvado","needsReview":false})")},
        {"already actual for the occurrence", Call::fact, fact, "i1", {done}, Outcome::recorded,
         {"GET /api/v1/finance/operations"}, {}},
        {"planned one turned actual in place", Call::fact, fact, "i1", {page, createdOperation}, Outcome::recorded,
         {"GET /api/v1/finance/operations", "PATCH /api/v1/finance/operations/plan"},
         objectOf(R"({"expectedVersion":4,"status":"actual","from":{"accountId":"a1","asset":"KZT","amount":"9900"}})")},
        {"nothing for the task yet", Call::fact, fact, "i1", {R"({"items":[]})", createdOperation}, Outcome::recorded,
         {"GET /api/v1/finance/operations", "POST /api/v1/finance/operations"},
         objectOf(R"({"kind":"expense","status":"actual","at":"2026-03-05T12:00:00.000Z",
            "from":{"accountId":"a1","asset":"KZT","amount":"9900"},"to":null,"rate":null,"fee":null,
            "categoryId":null,"objectIds":[],"note":"Lunch","original":null,"routeId":null,"shareId":null,
            "itemId":"i1","itemOccurrence":"2026-03-01T10:00:00.500Z",
            "sourceKey":"vovuvado:item:i1:1772359200:actual","source":"vovuvado","needsReview":false})")},
    };
    QNetworkAccessManager manager;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LoopbackServer server;
        for (const QByteArray& answer : row.answers)
            server.enqueue(LoopbackServer::Response::json(200, answer));
        const ZazorClient client({server.baseUrl(), "1.0", "macos", [] { return false; }}, &manager);
        const AiMoney money = moneyOf(row.money);
        const Outcome outcome =
            row.call == Call::draft
                ? runTask(AssistantMoney::recordDraft(money, row.itemId, at, at, "Lunch", overview(), client))
                : runTask(AssistantMoney::recordFact(money, *row.itemId, at, "Lunch", overview(), client, now));
        EXPECT_EQ(outcome, row.outcome);
        QStringList sent;
        for (const LoopbackServer::Request& request : server.requests())
            sent.append(QString::fromLatin1(request.method) + u' ' + request.path());
        EXPECT_EQ(sent, row.sent);
        if (!row.lastBody.isEmpty() && !server.requests().isEmpty()) {
            EXPECT_EQ(objectOf(server.requests().last().body), row.lastBody);
        }
        if (row.call == Call::fact && !server.requests().isEmpty()) {
            const QUrlQuery query(server.requests().first().url());
            EXPECT_EQ(query.queryItemValue("itemId"), "i1");
            EXPECT_EQ(query.queryItemValue("limit"), "50");
        }
    }
}

TEST(AssistantMoneyRecordingTest, AFailedCallThrows)
{
    QNetworkAccessManager manager;
    LoopbackServer server;
    server.enqueue(LoopbackServer::Response::json(500, R"({"error":{"code":"down","message":"down"}})"));
    const ZazorClient client({server.baseUrl(), "1.0", "macos", [] { return false; }}, &manager);
    const AiMoney money = moneyOf(R"({"kind":"expense","status":"actual","asset":"KZT","amount":"1"})");
    EXPECT_THROW(runTask(AssistantMoney::recordDraft(money, std::nullopt, std::nullopt, now, "x", overview(), client)),
                 ZazorClient::APIError);
}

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
    const QList<Row> rows{
        {"150000", "KZT", false, "1,500.00 KZT"},  {"-150000", "KZT", false, "1,500.00 KZT"},
        {"-150000", "kzt", true, "-1,500.00 KZT"}, {"5", "USD", true, "+0.05 USD"},
        {"0", "USD", true, "0.00 USD"},            {"1234", "JPY", true, "+1,234 JPY"},
        {"12", "XYZ", true, "12 XYZ"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AssistantMoney::format(row.digits, row.asset, english, row.withSign), row.shown) << row.digits;
}

}  // namespace assistant_money_recording_test
