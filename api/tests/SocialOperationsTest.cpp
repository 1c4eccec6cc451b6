/*
 * Checks the client's operations for the world shop, the Telegram business inbox, WhatsApp and
 * voice drafts: the exact requests they send and what becomes of the answers. A table pairs each
 * call with its expected method, address and body, and one test runs every row and compares the
 * recorded request. Other tests count token renewals over a loopback server, feed refusals and
 * malformed answers, or exercise the Telegram records without a client. The sample answers at the
 * top serve both the table and later tests, so changing one can affect either.
 */
#include "api/tests/ZazorClientTestSupport.h"
#include "api/ai/VoiceAssistantReply.h"
#include "testing/LoopbackServer.h"

#include "api/client/TransportError.h"
#include "api/records/AiDraftsResult.h"
#include "api/records/IslandLook.h"
#include "api/records/Space.h"
#include "api/records/TelegramBusinessBatchEntry.h"
#include "api/records/TelegramBusinessBatchResult.h"
#include "api/records/TelegramBusinessDraft.h"
#include "api/records/TelegramBusinessEntry.h"
#include "api/records/TelegramBusinessPage.h"
#include "api/records/TelegramBusinessState.h"
#include "api/records/WorldShopItem.h"
#include "api/schema/Schemas/AiDraft.h"
#include "api/schema/Schemas/WhatsappState.h"
#include "api/schema/Schemas/WorldCatalogKind.h"
#include "api/schema/Schemas/WorldConfig.h"
#include "api/schema/Schemas/WorldShopBuyResponse.h"
#include "platform/network/plugin/QtHttpTransport.h"

#include <QtCore/QTimeZone>
#include <QtCore/QUrlQuery>

#include <functional>

namespace social_operations_test {

using namespace zazor_client_test;
using Components::Schemas::WorldCatalogKind;

const char* const space = R"({"id":"s1","owner":{"kind":"user","id":"u1"},"kind":"home","name":"Home",
 "modules":[],"encMode":"none","keyEpoch":0,"memberScope":"all"})";
const char* const worldConfig = R"({"pixel":true,"catalog":[{"kind":"decor","id":"lamp","price":40}],"disabled":[]})";
const char* const bought = R"({"balance":12,"owned":[{"kind":"theme","id":"dunes"}]})";
const char* const state = R"({"available":true,"linked":true,"botUsername":"zazor_bot","mode":"cloud",
 "connected":true,"consentVersion":"v3","retentionDays":30})";
const char* const whatsapp = R"({"enabled":true,"notificationsAvailable":false})";
// Has no `source` and keeps `drafts` and `created` empty. The test of required members relies on
// all three.
const char* const entry = R"({"id":"e1","version":4,"status":"new","sourceChanged":false,"drafts":[],"created":[],
 "expiresAt":"2025-03-10T00:00:00Z"})";
// Holds an `extra` that the records don't know, leaves out `unprocessed`, and gives the source
// date a fraction of .250 seconds. The page test checks each of these.
const char* const page = R"({"items":[{"id":"e1","version":4,"status":"new","sourceChanged":true,
 "source":{"text":"Call the plumber","author":"Asel","chat":"Home","outgoing":false,"date":"2025-03-01T09:30:00.250Z"},
 "drafts":[{"title":"Call the plumber","notes":null,"due":"2025-03-02T10:00:00Z","steps":["Find the number"]}],
 "created":[{"id":"a7","spaceId":"s1"}],"expiresAt":"2025-03-10T00:00:00Z","extra":1}],
 "before":"cursor/2","snapshotAt":"2025-03-01T10:00:00Z"})";
const char* const counts = R"({"queued":3,"cleared":0})";

using Call = std::function<QCoro::Task<int>(const ZazorClient&)>;
// Wraps an operation in a coroutine that drops its result, so calls with different answer types
// all fit `Call`. The expression runs only once a client is passed in. Its commas must stay inside
// the parentheses of the call, as the macro takes a single argument. A coroutine lambda reads its
// captures from the closure, not from a copy, so the closure has to outlive the run; here it lives
// in the Shape for as long as the loop handles that row.
#define OPERATION(expression)                                                                                          \
    [=](const ZazorClient& c) -> QCoro::Task<int> {                                                                    \
        co_await expression;                                                                                           \
        co_return 0;                                                                                                   \
    }

struct Shape {
    const char* name;
    Call call;
    QByteArray method;
    QString target;  // path and query as sent, after the base address
    // Absent means that the request must have no body at all, which is not the same as an empty
    // JSON object.
    std::optional<QByteArray> body;
    // It only has to decode; the table test does not look at the result.
    const char* answer;
};

// Parsing and writing again evens out spacing and the order of members, so a body can be laid out
// freely in the table. The order inside arrays and the difference between null and a missing
// member still count.
std::string canonical(const QByteArray& json)
{
    return JsonWriter::serialize(JsonReader::parse(json)).toStdString();
}

QList<Shape> shapes()
{
    // Only the title is given. On the wire this draft still has all four members, with `notes` and
    // `due` as null and `steps` as an empty list.
    const QList<TelegramBusinessDraft> bare{TelegramBusinessDraft(QStringLiteral("Call"))};
    // Just two members are set, and the PATCH body must hold these two alone. An untouched look is
    // sent as an empty `island` object, not left out.
    IslandLook island;
    island.theme = QStringLiteral("dunes");
    island.seed = 7;
    // Noon at five hours ahead of UTC is 07:00 UTC, the time expected in the body of the clear
    // request.
    const QDateTime almatyNoon(QDate(2025, 3, 1), QTime(12, 0), QTimeZone(5 * 3600));
    // Lists with texts are made out here: g++ 12 cannot copy them into a coroutine.
    const QList<WorldShopItem> two{{WorldCatalogKind::zone, "pond"}, {WorldCatalogKind::decor, "lamp"}};
    // "e2" comes first and comes twice, so a batch that sorted its entries or removed duplicates
    // would not match.
    const QList<TelegramBusinessBatchEntry> three{{"e2", 1}, {"e1", 4}, {"e2", 1}};
    // An id is encoded as one path segment: "e/1" becomes `e%2F1` and "sofa 2" becomes `sofa%202`,
    // so a slash in it adds no path level. The cursor is encoded as a query value, which keeps its
    // "&" from starting a new parameter. In the bodies an absent optional is left out while an
    // empty list is sent as `[]`, as "plain action" and "accept with no drafts" show. The voice
    // row takes the time zone from the running machine, so its expected body has to be put
    // together at run time.
    return {
        // World configuration and shop
        {"world", OPERATION(c.worldConfig()), "GET", "api/v1/world?surface=macos", {}, worldConfig},
        {"public world", OPERATION(c.publicWorldConfig()), "GET", "api/v1/public/world?surface=macos", {}, worldConfig},
        {"buy one item", OPERATION(c.buyWorldItem(WorldCatalogKind::piece, "sofa 2")), "POST",
         "api/v1/world/shop/piece/sofa%202/buy", {}, bought},
        {"buy nothing", OPERATION(c.buyWorldItems({})), "POST", "api/v1/world/shop/buy", R"({"items":[]})", bought},
        {"buy two in order",
         OPERATION(c.buyWorldItems(two)), "POST",
         "api/v1/world/shop/buy", R"({"items":[{"kind":"zone","id":"pond"},{"kind":"decor","id":"lamp"}]})", bought},
        {"island look", OPERATION(c.updateSpaceIsland("s1", island)), "PATCH", "api/v1/spaces/s1",
         R"({"island":{"theme":"dunes","seed":7}})", space},
        {"empty island look", OPERATION(c.updateSpaceIsland("s1", IslandLook())), "PATCH", "api/v1/spaces/s1",
         R"({"island":{}})", space},

        // Telegram business inbox
        {"business state", OPERATION(c.telegramBusiness()), "GET", "api/v1/me/telegram/business", {}, state},
        {"business settings", OPERATION(c.setTelegramBusiness("local", "v3", std::nullopt)), "PATCH",
         "api/v1/me/telegram/business", R"({"mode":"local","consentVersion":"v3"})", state},
        {"business settings without auto parse", OPERATION(c.setTelegramBusiness("off", "v3", false)), "PATCH",
         "api/v1/me/telegram/business", R"({"mode":"off","consentVersion":"v3","autoParse":false})", state},
        {"first inbox page", OPERATION(c.telegramBusinessInbox(std::nullopt)), "GET",
         "api/v1/me/telegram/business/inbox", {}, page},
        {"next inbox page", OPERATION(c.telegramBusinessInbox("cursor/2 &x")), "GET",
         "api/v1/me/telegram/business/inbox?before=cursor%2F2%20%26x", {}, page},
        {"plain action", OPERATION(c.telegramBusinessAction("e/1", 4, "ignore", std::nullopt, std::nullopt)), "POST",
         "api/v1/me/telegram/business/inbox/e%2F1", R"({"version":4,"action":"ignore"})", entry},
        {"accept with no drafts", OPERATION(c.telegramBusinessAction("e1", 4, "accept", QList<TelegramBusinessDraft>(), "s1")),
         "POST", "api/v1/me/telegram/business/inbox/e1",
         R"({"version":4,"action":"accept","drafts":[],"spaceId":"s1"})", entry},
        {"save a bare draft", OPERATION(c.telegramBusinessAction("e1", 4, "save", bare, std::nullopt)), "POST",
         "api/v1/me/telegram/business/inbox/e1",
         R"({"version":4,"action":"save","drafts":[{"title":"Call","notes":null,"due":null,"steps":[]}]})", entry},
        {"parse nothing", OPERATION(c.telegramBusinessBatchParse({})), "POST", "api/v1/me/telegram/business/inbox/batch",
         R"({"action":"parse","entries":[]})", counts},
        {"parse in order, twice the same", OPERATION(c.telegramBusinessBatchParse(three)),
         "POST", "api/v1/me/telegram/business/inbox/batch",
         R"({"action":"parse","entries":[{"id":"e2","version":1},{"id":"e1","version":4},{"id":"e2","version":1}]})",
         counts},
        {"clear in UTC with milliseconds", OPERATION(c.telegramBusinessClear(almatyNoon)), "POST",
         "api/v1/me/telegram/business/inbox/batch", R"({"action":"clear","before":"2025-03-01T07:00:00.000Z"})", counts},

        // WhatsApp link, AI voice drafts
        {"WhatsApp state", OPERATION(c.whatsappState()), "GET", "api/v1/me/whatsapp", {}, whatsapp},
        {"WhatsApp unlink", OPERATION(c.unlinkWhatsapp()), "DELETE", "api/v1/me/whatsapp", {}, whatsapp},
        {"voice drafts", OPERATION(c.aiVoiceDrafts("milk", -60, "r-2", "s1", std::nullopt)), "POST", "api/v1/ai/drafts",
         QByteArray(R"({"text":"milk","offsetMinutes":-60,"requestId":"r-2","screenSpaceId":"s1","timeZone":")")
             + QTimeZone::systemTimeZoneId() + R"(","keep":true,"moduleCards":true})",
         R"({"by":"cloud","drafts":[],"fellBack":false,"limited":false})"},
    };
}

class SocialOperations : public OnDeviceClientTest {
protected:
    // Takes a function and not a finished task, because a QCoro task starts running as soon as it
    // is created. Passing the task itself would start the operation before its answer is in place.
    template <class F> auto answerOf(const QByteArray& body, F call)
    {
        answer(body);
        return run(call());
    }
};

}  // namespace social_operations_test

using namespace social_operations_test;

TEST_F(SocialOperations, EveryOperationSendsItsExactRequest)
{
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        // Clearing the record for each row makes the count below exact, so an operation that sent
        // its request twice would fail as well.
        local.requests.clear();
        answer(shape.answer);
        run(shape.call(client));
        // Asserted, not just expected, because the lines after it read the last request.
        ASSERT_EQ(local.requests.size(), 1);
        EXPECT_EQ(last().method, shape.method);
        EXPECT_EQ(target(), QStringLiteral("https://api.example.test/") + shape.target);
        // Stops the test when only one side has a body, since the comparison below dereferences
        // both after testing just the expected one.
        ASSERT_EQ(last().body.has_value(), shape.body.has_value());
        // The header goes with the body: a request without one must not name a content type.
        EXPECT_EQ(last().header("Content-Type").has_value(), shape.body.has_value());
        if (shape.body) {
            EXPECT_EQ(canonical(*last().body), canonical(*shape.body));
        }
    }
}

TEST(SocialOperationsOnTheNetwork, ThePublicWorldGoesWithoutTokenAndIsNeverRenewed)
{
    using Response = LoopbackServer::Response;
    LoopbackServer server;
    QtHttpTransport manager;
    // Shared with the client's authentication, so the test can read the counters after the calls.
    const auto script = std::make_shared<AuthScript>();
    const ZazorClient client(testConfig(server.baseUrl()), &manager, scriptedAuth(script));

    server.enqueue(Response::json(401, R"({"error":{"code":"unauthorized","message":"No"}})"));
    // The refusal goes straight to the caller. For the signed-in configuration below, the same
    // status leads to a renewal and a second try.
    EXPECT_EQ(failureOf<ZazorClient::APIError>(client.publicWorldConfig()).status, 401);
    EXPECT_FALSE(server.requests().at(0).header("Authorization"));
    EXPECT_EQ(server.requests().at(0).target, QByteArray("/api/v1/public/world?surface=macos"));
    // The sum is zero only if both counters are: the public call neither asks for a token nor
    // renews one.
    EXPECT_EQ(script->tokenCalls + script->refreshCalls, 0);

    // The signed-in configuration is renewed once and sent once more.
    server.enqueue(Response::json(401, "{}"));
    server.enqueue(Response::json(200, worldConfig));
    EXPECT_TRUE(run(client.worldConfig()).pixel);
    // Request 0 was the public call and request 1 the first signed-in try, answered with 401.
    // Request 2 is the repeat, and it must carry the renewed token, not the one just refused.
    EXPECT_EQ(server.requests().at(2).header("Authorization"), QByteArray("Bearer second"));
    // Both tries are refused this time, and the second 401 is final. That makes 1 + 2 + 2 = 5
    // requests in all and one renewal for each signed-in call, 2 together; a loop that kept
    // renewing would exceed both.
    server.enqueue(Response::json(401, "{}"));
    server.enqueue(Response::json(401, "{}"));
    EXPECT_EQ(failureOf<ZazorClient::APIError>(client.worldConfig()).status, 401);
    EXPECT_EQ(server.requestCount(), 5);
    EXPECT_EQ(script->refreshCalls, 2);
}

TEST_F(SocialOperations, PurchasesAndWorldAnswersReachTheCallerAsTheyCame)
{
    const auto owned = answerOf(bought, [&] { return client.buyWorldItem(WorldCatalogKind::decor, "lamp"); });
    EXPECT_EQ(owned.balance, 12);
    local.answers = {{409, R"({"error":{"code":"balance_low","message":"Not enough"}})"}};
    const QList<WorldShopItem> lamp{{WorldCatalogKind::decor, "lamp"}};
    const auto refused = failureOf<ZazorClient::APIError>(client.buyWorldItems(lamp));
    EXPECT_EQ(refused.status, 409);
    // The service's own code survives next to the status, so a caller can tell a low balance from
    // another conflict.
    EXPECT_EQ(refused.code, QStringLiteral("balance_low"));
    // One catalogue entry of an unknown kind spoils the whole configuration.
    local.answers = {{200, R"({"pixel":true,"catalog":[{"kind":"boat","id":"b","price":1}],"disabled":[]})"}};
    EXPECT_EQ(failureOf<ZazorClient::TransportError>(client.worldConfig()).kind(),
              ZazorClient::TransportError::Kind::decoding);
    // An empty body under a success status counts as a decoding failure too, and does not yield a
    // default configuration.
    local.answers = {{200, ""}};
    EXPECT_EQ(failureOf<ZazorClient::TransportError>(client.worldConfig()).kind(),
              ZazorClient::TransportError::Kind::decoding);
}

// Unlinking a provider and signing out complete on any success answer, a
// "success" of false included: the list is read again, the device forgets.
TEST_F(SocialOperations, UnlinkAndLogoutCompleteWhateverSuccessSays)
{
    using Done = std::function<QCoro::Task<void>()>;
    // Kept as functions because each operation runs twice, once for each body, and every run needs
    // a new task.
    const QList<Done> calls{[&] { return client.unlinkProvider("google"); }, [&] { return client.logout("refresh"); }};
    for (const Done& call : calls) {
        for (const char* body : {R"({"success":false})", R"({"success":true})"}) {
            SCOPED_TRACE(body);
            answer(body);
            EXPECT_NO_THROW(run(call()));
        }
    }
}

TEST_F(SocialOperations, TheWhatsAppAddressIsTheServiceOrAnotherSecureAddress)
{
    // Each address from the answer is paired with the link expected, or with nullopt where the
    // answer must be refused. A bare path is resolved against the base address, and other hosts or
    // ports pass as long as the scheme is https. Refused are other schemes, plain http, a user
    // name before the host, an address that starts with `//`, and text that is no address. In the
    // second row the host is lowered but the explicit port 443 stays.
    const QList<std::pair<QString, std::optional<QUrl>>> cases{
        {"https://api.example.test/wa/abc?text=hi", QUrl("https://api.example.test/wa/abc?text=hi")},
        {"https://API.example.test:443/wa", QUrl("https://api.example.test:443/wa")},
        {"/wa/abc", QUrl("https://api.example.test/wa/abc")},
        {"https://wa.me/77000000000?text=link", QUrl("https://wa.me/77000000000?text=link")},
        {"tg://resolve?domain=bot", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"http://api.example.test/wa", std::nullopt},
        {"https://api.example.test:8443/wa", QUrl("https://api.example.test:8443/wa")},
        {"https://user@api.example.test/wa", std::nullopt},
        {"//evil.example/wa", std::nullopt},
        {"not a url", std::nullopt},
    };
    for (const auto& [url, expected] : cases) {
        SCOPED_TRACE(url.toStdString());
        answer(JsonWriter::serialize(JsonWriter().set("url", url).object()));
        if (expected) {
            EXPECT_EQ(run(client.startWhatsappLink()), *expected);
        } else {
            // A refused address is reported like a malformed answer, so callers have one kind of
            // failure to handle and never receive the link.
            EXPECT_EQ(failureOf<ZazorClient::TransportError>(client.startWhatsappLink()).kind(),
                      ZazorClient::TransportError::Kind::decoding);
        }
    }
    // The address itself would be accepted, but it stands under another name; without `url` the
    // answer does not decode.
    answer(R"({"link":"https://api.example.test/wa"})");
    EXPECT_EQ(failureOf<ZazorClient::TransportError>(client.startWhatsappLink()).kind(),
              ZazorClient::TransportError::Kind::decoding);
}

TEST(TelegramBusinessRecords, APageReadsEveryMemberAndWritesItBack)
{
    const TelegramBusinessPage read = TelegramBusinessPage::fromJson(JsonReader::parse(page));
    // Asserted because `first` below refers to an element of this list.
    ASSERT_EQ(read.items.size(), 1);
    const TelegramBusinessEntry& first = read.items.first();
    ASSERT_TRUE(first.source);
    EXPECT_EQ(first.source->date.time().msec(), 250);
    // value(0) gives a default draft when the list is empty, so a lost draft fails the expectation
    // and does not read out of bounds.
    EXPECT_EQ(first.drafts.value(0).steps, QStringList{"Find the number"});
    EXPECT_FALSE(first.drafts.value(0).notes);
    EXPECT_EQ(first.created.value(0).spaceId, QStringLiteral("s1"));
    EXPECT_EQ(read.before, QStringLiteral("cursor/2"));
    EXPECT_FALSE(read.unprocessed);

    const QJsonObject written = read.toJson().toObject();
    EXPECT_FALSE(written.contains(QStringLiteral("unprocessed")));
    // Unknown members are ignored when read, so they can't come back when the page is written.
    EXPECT_FALSE(written[QStringLiteral("items")][0].toObject().contains(QStringLiteral("extra")));
    // The round trip is judged on the records, not on the JSON, as the written form lacks `extra`
    // and could never equal the input.
    EXPECT_EQ(TelegramBusinessPage::fromJson(written), read);

    // This sample names none of the three members checked next, so they have to stay unset after
    // reading, and the state must still equal itself once written and read again.
    const TelegramBusinessState plain = TelegramBusinessState::fromJson(JsonReader::parse(state));
    EXPECT_FALSE(plain.consentAt || plain.pending || plain.autoParse);
    EXPECT_EQ(TelegramBusinessState::fromJson(plain.toJson()), plain);
}

TEST(TelegramBusinessRecords, RequiredMembersAreRequiredEvenWhenEmpty)
{
    // Removes one member and tells whether decoding then throws JsonDecodingError. Any other
    // exception escapes and fails the test. Removing a name that the object doesn't have changes
    // nothing, so such a call tests the JSON as it was given.
    const auto fails = [](auto decode, QByteArray json, const char* drop) {
        QJsonObject object = JsonReader::parse(json).toObject();
        object.remove(QString::fromLatin1(drop));
        try {
            decode(QJsonValue(object));
        } catch (const JsonDecodingError&) {
            return true;
        }
        return false;
    };
    EXPECT_TRUE(fails(&TelegramBusinessEntry::fromJson, entry, "drafts"));
    EXPECT_TRUE(fails(&TelegramBusinessEntry::fromJson, entry, "created"));
    // `entry` has no `source` to begin with. The call shows that the entry decodes as it stands,
    // so the two failures above come from the members that were removed.
    EXPECT_FALSE(fails(&TelegramBusinessEntry::fromJson, entry, "source"));
    EXPECT_TRUE(fails(&TelegramBusinessState::fromJson, state, "retentionDays"));
    EXPECT_TRUE(fails(&TelegramBusinessDraft::fromJson, R"({"title":"t","notes":null,"steps":[]})", "steps"));
    EXPECT_FALSE(fails(&TelegramBusinessPage::fromJson, R"({"items":[],"before":null})", "snapshotAt"));
    // The failure comes from the replaced text here, as `page` has no `unprocessed` to remove.
    // "soon" is not a date, and one such `expiresAt` in a single entry refuses the whole page.
    EXPECT_TRUE(fails(&TelegramBusinessPage::fromJson,
                      QByteArray(page).replace("\"2025-03-10T00:00:00Z\"", "\"soon\""), "unprocessed"));
}

TEST(TelegramBusinessRecords, DraftsCarryTheirDueTextAndReadItAsADateWhenTheyCan)
{
    // Each text is paired with the milliseconds since 1970 that it should give, or with nothing.
    // The first two rows differ by the fraction alone: 1740821400250 - 1740821400000 = 250. A day
    // without a time gives no date, just like free text, an empty text or no text, and none of
    // them throws.
    const QList<std::pair<std::optional<QString>, std::optional<qint64>>> dues{
        {"2025-03-01T09:30:00.250Z", 1740821400250},
        {"2025-03-01T09:30:00Z", 1740821400000},
        {"2025-03-01", std::nullopt},
        {"tomorrow", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [due, expected] : dues) {
        SCOPED_TRACE(due.value_or("(none)").toStdString());
        const std::optional<QDateTime> date = TelegramBusinessDraft("t", std::nullopt, due).dueDate();
        // Comparing optional numbers lets a missing date meet an expected one without
        // dereferencing it.
        EXPECT_EQ(date ? std::optional<qint64>(date->toMSecsSinceEpoch()) : std::nullopt, expected);
    }

    Components::Schemas::AiDraft ai;
    ai.title = QStringLiteral("Buy milk");
    ai.due = QStringLiteral("2025-03-02T08:00:00Z");
    // The Telegram draft has no counterpart for this flag, so the conversion drops it, as the
    // written JSON below confirms.
    ai.important = true;
    const TelegramBusinessDraft fromAi(ai);
    EXPECT_EQ(fromAi, TelegramBusinessDraft("Buy milk", std::nullopt, "2025-03-02T08:00:00Z", {}));
    // `due` goes out as the very text it came in, without the milliseconds that a written date
    // would gain. This compares bytes, which works because QJsonObject keeps its keys sorted.
    EXPECT_EQ(JsonWriter::serialize(fromAi.toJson()),
              QByteArray(R"({"due":"2025-03-02T08:00:00Z","notes":null,"steps":[],"title":"Buy milk"})"));
}
