/*
 * Checks the client's account calls for the assistant (settings, consent, usage, limits, hints,
 * circle funds, energy and cloud state) and, apart from them, how product media addresses are
 * resolved. A table pairs calls with the exact request they must send; two further tests feed
 * canned answers to some of the same calls and look at the records or the failures that come out.
 * The JSON fixtures serve both the table and the answer tests, so a changed number there also
 * changes what the expectations must say. The media tests need no client and call the schema
 * functions directly.
 */
#include "api/account/ProductMediaAddress.h"
#include "api/records/AiConfig.h"
#include "api/records/EnergyEntry.h"
#include "api/records/FundState.h"
#include "api/records/HintsState.h"
#include "api/records/Page.h"
#include "api/schema/Schemas/AiCloud.h"
#include "api/schema/Schemas/AiEnergyResponse.h"
#include "api/schema/Schemas/AiPrefs.h"
#include "api/schema/Schemas/ProductMediaResponse.h"
#include "api/tests/OperationCases.h"

namespace ai_account_operations_test {

using namespace zazor_client_test;
using namespace Qt::StringLiterals;

namespace fixtures {
inline const char* const config = R"({"enabled":true,"features":[],"providers":[]})";
// Doubles as the canned answer for giving and revoking consent and for switching the cloud on.
inline const char* const prefs = R"({"single":false,"all":{"kind":"device"},"features":{},"consents":{}})";
inline const char* const usage = R"({"today":{"requests":1,"inputTokens":10,"outputTokens":20},
 "month":{"requests":5,"inputTokens":50,"outputTokens":70},"limits":{"perDay":10,"perMonth":100},
 "byFeature":[],"recent":[]})";
// Neither number equals the zeros that the tests send, so a client that echoed its own arguments
// would not pass.
inline const char* const limits = R"({"perDay":3,"perMonth":30})";
inline const char* const fund = R"({"balance":40,"canSpend":true,"canWithdraw":false})";
inline const char* const history = R"({"items":[{"id":"e1","kind":"spend","amount":5,"actorId":"u1",
 "createdAt":"2024-05-01T09:00:00Z"}],"nextCursor":"c2"})";
inline const char* const hints = R"({"seen":[],"disabled":true})";
// The key "extra" stands for a member the record does not know: reading must pass over it and
// still give state and pack.
inline const char* const cloudLost = R"({"state":"lost","pack":{"size":50,"price":300},"extra":1})";
}  // namespace fixtures

// Adds nothing to OperationTest; it gives the tests below a suite name of their own.
class AiAccountOperations : public OperationTest {};

// A row holds its name, the call, the expected method, path, query and body, and the answer to
// hand back.
TEST_F(AiAccountOperations, EveryOperationSendsItsExactRequest)
{
    namespace f = fixtures;
    // Values that look like defaults still go out: an offset of 0 and limits of 0 are sent, and
    // -300 keeps its sign. Absent optionals leave no trace: without a cursor the query is just the
    // limit, and without a reason the body has no "reason" key, not a null one. The provider "a/b"
    // becomes "a%2Fb", because a bare slash would split it into two path segments and address
    // another route.
    expectEveryRequest({
        {"configuration", OPERATION(c.aiConfig()), {"GET", "api/v1/ai/config", {}, {}}, f::config},
        {"preferences", OPERATION(c.aiPrefs()), {"GET", "api/v1/me/ai/prefs", {}, {}}, f::prefs},
        {"consent without a body",
         OPERATION(c.aiConsent("openai-moderation-v1")),
         {"POST", "api/v1/me/ai/consent/openai-moderation-v1", {}, {}},
         f::prefs},
        {"consent withdrawn",
         OPERATION(c.revokeAiConsent("openai")),
         {"DELETE", "api/v1/me/ai/consent/openai", {}, {}},
         f::prefs},
        {"a provider that is not one segment stays one",
         OPERATION(c.revokeAiConsent("a/b")),
         {"DELETE", "api/v1/me/ai/consent/a%2Fb", {}, {}},
         f::prefs},
        {"usage east of UTC", OPERATION(c.aiUsage(0)), {"GET", "api/v1/me/ai/usage", {{"offsetMinutes", "0"}}, {}},
         f::usage},
        {"usage west of UTC",
         OPERATION(c.aiUsage(-300)),
         {"GET", "api/v1/me/ai/usage", {{"offsetMinutes", "-300"}}, {}},
         f::usage},
        {"limits of zero are sent",
         OPERATION(c.putAiLimits(0, 0)),
         {"PUT", "api/v1/me/ai/limits", {}, R"({"perDay":0,"perMonth":0})"},
         f::limits},
        {"hints off", OPERATION(c.disableHints()), {"POST", "api/v1/me/hints/disable", {}, {}}, f::hints},
        {"fund", OPERATION(c.fund("c1")), {"GET", "api/v1/circles/c1/fund", {}, {}}, f::fund},
        {"first page of the fund's history",
         OPERATION(c.fundHistory("c1", std::nullopt, 20)),
         {"GET", "api/v1/circles/c1/fund/history", {{"limit", "20"}}, {}},
         f::history},
        {"a further page",
         OPERATION(c.fundHistory("c1", QStringLiteral("c2"), 20)),
         {"GET", "api/v1/circles/c1/fund/history", {{"limit", "20"}, {"cursor", "c2"}}, {}},
         f::history},
        {"deposit without a reason",
         OPERATION(c.fundDeposit("c1", 10, "op-1", std::nullopt)),
         {"POST", "api/v1/circles/c1/fund/deposit", {}, R"({"amount":10,"opId":"op-1"})"},
         f::fund},
        {"spend without a reason",
         OPERATION(c.fundSpend("c1", 7, "s1", "op-2", std::nullopt)),
         {"POST", "api/v1/circles/c1/fund/spend", {}, R"({"amount":7,"opId":"op-2","spaceId":"s1"})"},
         f::fund},
        {"withdraw with a reason",
         OPERATION(c.fundWithdraw("c1", 3, "op-3", QStringLiteral("Cinema"))),
         {"POST", "api/v1/circles/c1/fund/withdraw", {}, R"({"amount":3,"opId":"op-3","reason":"Cinema"})"},
         f::fund},
        {"packs", OPERATION(c.aiEnergy()), {"GET", "api/v1/me/ai/energy", {}, {}}, "{}"},
        {"cloud state", OPERATION(c.aiCloud()), {"GET", "api/v1/me/ai/cloud", {}, {}}, f::cloudLost},
        {"cloud switched on without a body",
         OPERATION(c.enableAiCloud()),
         {"POST", "api/v1/me/ai/cloud", {}, {}},
         f::prefs},
    });
}

TEST_F(AiAccountOperations, AnswersAreReadIntoTheirRecords)
{
    EXPECT_TRUE(answerOf(fixtures::config, [&] { return client.aiConfig(); }).enabled);
    const AiUsage usage = answerOf(fixtures::usage, [&] { return client.aiUsage(0); });
    // 70 occurs in the fixture only as the month's output tokens, so mixing it up with today's 20
    // or the month's input of 50 fails here.
    EXPECT_EQ(usage.month.outputTokens, 70);
    EXPECT_EQ(usage.limits, (AiUsage::Limits{10, 100}));
    // The caller shows what the service stored, not what it sent.
    EXPECT_EQ(answerOf(fixtures::limits, [&] { return client.putAiLimits(0, 0); }), (AiUsage::Limits{3, 30}));
    EXPECT_TRUE(answerOf(fixtures::hints, [&] { return client.disableHints(); }).disabled);
    const Page<EnergyEntry> page = answerOf(fixtures::history, [&] { return client.fundHistory("c1", {}, 20); });
    // This is the cursor that the request table hands back to fetch a further page.
    EXPECT_EQ(page.nextCursor, QStringLiteral("c2"));
    // QList::value gives a default entry for an empty list, where indexing would be out of range.
    EXPECT_EQ(page.items.value(0).kind, EnergyEntry::Kind::spend);
    EXPECT_EQ(answerOf(fixtures::fund, [&] { return client.fundDeposit("c1", 1, "o", {}); }).balance, 40);

    // A missing energy and a null one both read as no energy, without an error.
    EXPECT_FALSE(answerOf("{}", [&] { return client.aiEnergy(); }).energy.has_value());
    EXPECT_FALSE(answerOf(R"({"energy":null})", [&] { return client.aiEnergy(); }).energy.has_value());
    const auto cloud = answerOf(fixtures::cloudLost, [&] { return client.aiCloud(); });
    EXPECT_EQ(cloud.state, Components::Schemas::AiCloud::StatePayload::lost);
    // Has to be an ASSERT: the next line dereferences pack, which must not happen when it is
    // empty.
    ASSERT_TRUE(cloud.pack.has_value());
    EXPECT_EQ(cloud.pack->price, 300);
    EXPECT_FALSE(answerOf(R"({"state":"ok"})", [&] { return client.aiCloud(); }).pack.has_value());
}

// A body that cannot be read must surface as the client's own TransportError of kind decoding, not
// as the JSON reader's exception.
TEST_F(AiAccountOperations, IncompleteAnswersFailAsDecodingErrors)
{
    using Kind = ZazorClient::TransportError::Kind;
    // The status is 200 throughout, so the failure can only come from the body. The call arrives
    // as a callable so that its answer is in place before the request is made.
    const auto decodingFailure = [this](const char* answer, auto call) {
        local.answers = {{200, QByteArray(answer)}};
        return failureOf<ZazorClient::TransportError>(call()).kind();
    };
    // An unknown state word is an error; it is not mapped to some fallback state.
    EXPECT_EQ(decodingFailure(R"({"state":"gone"})", [&] { return client.aiCloud(); }), Kind::decoding);
    // Unlike a missing or null energy, an object that is present but incomplete fails the whole
    // answer.
    EXPECT_EQ(decodingFailure(R"({"energy":{"packs":[],"left":1,"total":2,"today":0,"dailyLimit":5}})",
                              [&] { return client.aiEnergy(); }),
              Kind::decoding);
    EXPECT_EQ(decodingFailure(R"({"today":{"requests":1,"inputTokens":1},"month":{"requests":1,"inputTokens":1,
 "outputTokens":1},"limits":{"perDay":1,"perMonth":1}})",
                              [&] { return client.aiUsage(0); }),
              Kind::decoding);
    EXPECT_EQ(decodingFailure(R"({"perDay":1})", [&] { return client.putAiLimits(1, 1); }), Kind::decoding);
}

TEST(ProductMediaAddress, OnlyStorePathsAndSecureAddressesResolve)
{
    const QUrl base("https://api.example.test/base/");
    // Twenty-four lower-case hex digits, the one length the cases accept: 23 and 25 digits fail,
    // and so do upper-case ones.
    const QString digits = QStringLiteral("0123456789abcdef01234567");
    struct Case {
        QString text;
        // Empty means that the text must not resolve at all.
        std::optional<QString> expected;
    };
    // After the digits a store path may carry "/thumb" or a query, but not "/large" or a line
    // break. Full addresses need "https" in lower case and no "@" in the authority, even with an
    // empty name or password around it; in the path, query or fragment an "@" is ordinary text and
    // stays as it is.
    const QList<Case> cases{
        {u"/cdn/"_s + digits, u"https://api.example.test/cdn/"_s + digits},
        {u"/cdn/"_s + digits + u"/thumb"_s, u"https://api.example.test/cdn/"_s + digits + u"/thumb"_s},
        {u"/cdn/"_s + digits + u"?v=2"_s, u"https://api.example.test/cdn/"_s + digits + u"?v=2"_s},
        {u"/cdn/"_s + digits + u"/large"_s, std::nullopt},
        {u"/cdn/"_s + digits.left(23), std::nullopt},
        {u"/cdn/"_s + digits + u"8"_s, std::nullopt},
        {u"/cdn/"_s + digits.toUpper(), std::nullopt},
        {u"/cdn/"_s + digits + u"\n"_s, std::nullopt},
        {u"//evil.example/cdn/"_s + digits, std::nullopt},
        {u"https://media.example.test/v.mp4"_s, u"https://media.example.test/v.mp4"_s},
        {u"https://user:pw@media.example.test/v.mp4"_s, std::nullopt},
        {u"https://user@media.example.test/v.mp4"_s, std::nullopt},
        {u"https://:@media.example.test/v.mp4"_s, std::nullopt},
        {u"https://@media.example.test/v.mp4"_s, std::nullopt},
        {u"https://:pw@media.example.test/v.mp4"_s, std::nullopt},
        {u"https://user:@media.example.test/v.mp4"_s, std::nullopt},
        {u"https://media.example.test@/v.mp4"_s, std::nullopt},
        {u"https://media.example.test/v.mp4?by=a@b#c@d"_s, u"https://media.example.test/v.mp4?by=a@b#c@d"_s},
        {u"https://media.example.test/a@b/v.mp4"_s, u"https://media.example.test/a@b/v.mp4"_s},
        {u"http://media.example.test/v.mp4"_s, std::nullopt},
        {u"HTTPS://media.example.test/v.mp4"_s, std::nullopt},
        {u"cdn/"_s + digits, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::optional<QUrl> url = Components::Schemas::mediaURL(c.text, base);
        // Checked before both optionals are dereferenced below. A failed ASSERT leaves the whole
        // test, so the cases after it do not run.
        ASSERT_EQ(url.has_value(), c.expected.has_value());
        if (url) {
            EXPECT_EQ(url->toString(QUrl::FullyEncoded), *c.expected);
        }
    }
}

TEST(ProductMediaAddress, ItemsReadOnlyTheirExactWords)
{
    const QByteArray item = R"({"items":[{"id":"m1","placement":"landing-promo","platform":"linux","locale":"kk",
 "enabled":true,"title":"T","hint":"H","videoUrl":"","posterUrl":"https://media.example.test/p.png"}]})";
    const auto response = Components::Schemas::ProductMediaResponse::fromJson(JsonReader::parse(item));
    const auto& first = response.items.value(0);
    EXPECT_EQ(first.mobileVideoUrl, std::nullopt);
    EXPECT_EQ(Components::Schemas::videoURL(first, QUrl("https://api.example.test/")), std::nullopt);
    // The poster address is already absolute, so the base plays no part in the result.
    EXPECT_EQ(Components::Schemas::posterURL(first, QUrl("https://api.example.test/")),
              QUrl("https://media.example.test/p.png"));
    // The enumerations take their wire words only, and "hint" is required.
    const QList<QPair<QByteArray, QByteArray>> breaks{
        {R"("landing-promo")", R"("landingPromo")"}, {R"("kk")", R"("de")"}, {R"("hint":"H",)", ""}};
    // Each pair spoils one thing in an item that was just read successfully, so the exception can
    // only come from that change.
    for (const auto& [from, to] : breaks) {
        SCOPED_TRACE(from.toStdString());
        QByteArray changed = item;
        // The text to replace must match the item byte for byte; otherwise nothing changes, the
        // item still reads and the expectation below fails.
        changed.replace(from, to);
        EXPECT_THROW(Components::Schemas::ProductMediaResponse::fromJson(JsonReader::parse(changed)),
                     std::exception);
    }
}

}  // namespace ai_account_operations_test
