/*
 * Runs the decoders of Components::Schemas on short JSON texts and pins what they accept and how
 * they fail. A table pairs each rule with a decoder, an input and the expected failure or none,
 * and a single test walks through it. The tests after it look at decoded values and at the errors
 * nested inside a failed choice. Errors are kept as JsonDecodingError objects, not flattened to
 * text, so kind, path, key and expected type can be compared one by one. A record reports its
 * first failure, while a choice gathers one error per case.
 */
#include "api/client/Json.h"
#include "api/schema/Schemas/AgentAccess.h"
#include "api/schema/Schemas/AiChoice.h"
#include "api/schema/Schemas/AiKeys.h"
#include "api/schema/Schemas/AiPrefs.h"
#include "api/schema/Schemas/AnalyticsBatch.h"
#include "api/schema/Schemas/AskTalkAiBody.h"
#include "api/schema/Schemas/AvatarSpec.h"
#include "api/schema/Schemas/CreateCalendarFeedBody.h"
#include "api/schema/Schemas/EnergyEntry.h"
#include "api/schema/Schemas/EventPerson.h"
#include "api/schema/Schemas/FeedbackFile.h"
#include "api/schema/Schemas/FinanceImportPreview.h"
#include "api/schema/Schemas/FinanceRates.h"
#include "api/schema/Schemas/ItemDelegation.h"
#include "api/schema/Schemas/ItemRotation.h"
#include "api/schema/Schemas/ProductMediaItem.h"
#include "api/schema/Schemas/RealtimeEvent.h"
#include "api/schema/Schemas/TalkAiState.h"
#include "api/schema/Schemas/TalkInviteLink.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/WorldConfig.h"

#include <gtest/gtest.h>

namespace schema_decoding_test {

using Components::Schemas::AgentAccess;
using Components::Schemas::AiChoice;
using Components::Schemas::AiKeys;
using Components::Schemas::AiPrefs;
using Components::Schemas::AnalyticsBatch;
using Components::Schemas::AskTalkAiBody;
using Components::Schemas::AvatarSpec;
using Components::Schemas::CreateCalendarFeedBody;
using Components::Schemas::EnergyEntry;
using Components::Schemas::EventPerson;
using Components::Schemas::FeedbackFile;
using Components::Schemas::FinanceImportPreview;
using Components::Schemas::FinanceRates;
using Components::Schemas::ItemDelegation;
using Components::Schemas::ItemRotation;
using Components::Schemas::ProductMediaItem;
using Components::Schemas::RealtimeEvent;
using Components::Schemas::TalkAiState;
using Components::Schemas::TalkInviteLink;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkSystem;
using Components::Schemas::WorldConfig;
using Kind = JsonDecodingError::Kind;

// Parses the text without assuming an object at the top, since some cases pass null, an array or a
// bare string.
QJsonValue json(const char* text)
{
    return JsonReader::parse(QByteArray(text));
}

// Gives the decoding error itself, or nothing when T reads the text. Its parameter and return type
// do not depend on T, so the address of each instance fits the one function pointer type in Case.
// An exception of another type is not caught here and fails the running test.
template <class T> std::optional<JsonDecodingError> failureOf(const char* text)
{
    try {
        T::fromJson(json(text));
    } catch (const JsonDecodingError& error) {
        return error;
    }
    return std::nullopt;
}

// The expected parts of an error. Because subject has a default, a row may stop after the path, as
// in Failure{Kind::typeMismatch, {"note"}}.
struct Failure {
    Kind kind;
    // Steps from the top-level value to the failure, list positions written as "Index 1". A
    // missing key is not part of it: with webs gone from aging the path is just aging, and webs is
    // the subject. A null does count: "by":null gives the path by.
    QStringList path;
    // The missing key of keyNotFound, or the expected type of valueNotFound.
    QString subject = {};
};

// One row of the table, free of any type parameter so that rows for different schemas can share an
// array.
struct Case {
    const char* rule;
    std::optional<JsonDecodingError> (*decode)(const char*);
    const char* json;
    // {} at the end of a row gives an empty optional, not a Failure with default members.
    std::optional<Failure> expected;  // none: the value decodes
};

// Spells out note and tellMe so that a wrongly matched key would show up as a changed value.
const char* const kDelegation = R"({"by":"u1","note":"n","remind":true,"tellMe":false})";

// Some inputs test more than their rule says. In the AiKeys list neither addedAt is a date, yet
// the error is at Index 1, state: addedAt is read as plain text, and the unknown word stale is
// what fails. In these raw string literals \t reaches the parser as a JSON escape and becomes a
// tab, while \\t becomes a backslash and a letter. In FeedbackFile id, name and size all have
// wrong types, and id is the one reported.
const Case kCases[] = {
    // Required and optional keys.
    {"required key absent", &failureOf<ItemDelegation>, R"({"by":"u1","remind":true})",
     Failure{Kind::keyNotFound, {}, "tellMe"}},
    {"required key null", &failureOf<ItemDelegation>, R"({"by":null,"remind":true,"tellMe":true})",
     Failure{Kind::valueNotFound, {"by"}, "String"}},
    {"required key of a nested record absent", &failureOf<WorldConfig>,
     R"({"pixel":true,"catalog":[],"disabled":[],"aging":{"wilt":1,"dust":1,"weeds":1}})",
     Failure{Kind::keyNotFound, {"aging"}, "webs"}},
    {"optional key absent", &failureOf<ItemDelegation>, R"({"by":"u1","remind":true,"tellMe":true})", {}},
    {"optional key null", &failureOf<ItemDelegation>, R"({"by":"u1","note":null,"remind":true,"tellMe":true})", {}},
    {"optional key of the wrong type", &failureOf<ItemDelegation>,
     R"({"by":"u1","note":5,"remind":true,"tellMe":true})", Failure{Kind::typeMismatch, {"note"}}},
    {"optional word outside its enumeration", &failureOf<AvatarSpec>,
     R"({"v":1,"style":"human","age":"kid","hair":"purple","accessory":"none","skin":"s","top":"t"})",
     Failure{Kind::dataCorrupted, {"hair"}}},
    {"optional text given a number", &failureOf<ProductMediaItem>,
     R"({"id":"m","placement":"landing-promo","platform":"web","locale":"kk","enabled":true,"title":"t",)"
     R"("hint":"h","videoUrl":"v","posterUrl":"p","mobileVideoUrl":7})",
     Failure{Kind::typeMismatch, {"mobileVideoUrl"}}},
    {"first bad key in declaration order, whatever the JSON order", &failureOf<FeedbackFile>,
     R"({"size":"big","name":2,"id":1,"mime":"m"})", Failure{Kind::typeMismatch, {"id"}}},
    {"undeclared keys passed over", &failureOf<ItemDelegation>,
     R"({"by":"u1","remind":true,"tellMe":true,"extra":{"deep":[1]},"_note":3})", {}},
    {"member _type reads only \"type\"", &failureOf<RealtimeEvent>, R"({"_type":"ready"})",
     Failure{Kind::valueNotFound, {}, "RealtimeEvent"}},
    {"top-level null", &failureOf<ItemDelegation>, "null", Failure{Kind::valueNotFound, {}, "ItemDelegation"}},
    {"top-level array", &failureOf<ItemDelegation>, "[]", Failure{Kind::typeMismatch, {}}},

    // Lists and maps.
    {"empty array", &failureOf<AiKeys>, R"({"items":[]})", {}},
    {"one bad element fails the list", &failureOf<AiKeys>,
     R"({"items":[{"provider":"p","hint":"h","state":"ok","addedAt":"no date"},)"
     R"({"provider":"p","hint":"h","state":"stale","addedAt":"x"}]})",
     Failure{Kind::dataCorrupted, {"items", "Index 1", "state"}}},
    {"null element", &failureOf<AiKeys>, R"({"items":[null]})", Failure{Kind::valueNotFound, {"items", "Index 0"}}},
    {"list given an object", &failureOf<AiKeys>, R"({"items":{}})", Failure{Kind::typeMismatch, {"items"}}},
    {"empty map", &failureOf<AiPrefs>, R"({"single":true,"all":{"kind":"device"},"features":{},"consents":{}})", {}},
    {"one bad map value fails the map", &failureOf<AiPrefs>,
     R"({"single":true,"all":{"kind":"device"},"features":{"a":{"kind":"device"},"b":{"kind":"remote"}},"consents":{}})",
     Failure{Kind::valueNotFound, {"features", "b"}, "AiChoice"}},
    {"map value null", &failureOf<FinanceRates>, R"({"base":"EUR","rates":{"USD":null}})",
     Failure{Kind::valueNotFound, {"rates", "USD"}}},
    {"map given a string", &failureOf<FinanceRates>, R"({"base":"EUR","rates":"none"})",
     Failure{Kind::typeMismatch, {"rates"}}},

    // Numbers and booleans.
    {"int with a fraction", &failureOf<ItemRotation>, R"({"order":[],"index":2.5})",
     Failure{Kind::dataCorrupted, {"index"}}},
    {"int beyond 64 bits", &failureOf<ItemRotation>, R"({"order":[],"index":1e30})",
     Failure{Kind::dataCorrupted, {"index"}}},
    {"int given a string", &failureOf<ItemRotation>, R"({"order":[],"index":"2"})",
     Failure{Kind::typeMismatch, {"index"}}},
    {"bool given a number", &failureOf<ItemDelegation>, R"({"by":"u1","remind":1,"tellMe":true})",
     Failure{Kind::typeMismatch, {"remind"}}},
    {"int where the same key of another record is a bool", &failureOf<TalkAiState>,
     R"({"enabled":true,"ready":true,"source":"off","speech":false,"remainingUser":1,"remainingChat":2,)"
     R"("keyConfigured":false,"callNotes":true})",
     Failure{Kind::typeMismatch, {"callNotes"}}},
    {"bool where the same key of another record is an int", &failureOf<AskTalkAiBody>,
     R"({"requestId":"r","surface":"web","prompt":"p","providerConsent":"c","billingToken":"b","callNotes":1})",
     Failure{Kind::typeMismatch, {"callNotes"}}},

    // Enumerations.
    {"word outside the enumeration", &failureOf<CreateCalendarFeedBody>,
     R"({"target":"icloud","scope":"all","timeZone":"UTC"})", Failure{Kind::dataCorrupted, {"target"}}},
    {"word in other letter case", &failureOf<CreateCalendarFeedBody>,
     R"({"target":"Google","scope":"all","timeZone":"UTC"})", Failure{Kind::dataCorrupted, {"target"}}},
    {"word given a number", &failureOf<CreateCalendarFeedBody>, R"({"target":1,"scope":"all","timeZone":"UTC"})",
     Failure{Kind::typeMismatch, {"target"}}},
    {"word with an underscore", &failureOf<AnalyticsBatch>,
     R"({"anonId":"a","platform":"web","appChannel":"google_play","events":[]})", {}},
    {"case name in place of its word", &failureOf<AnalyticsBatch>,
     R"({"anonId":"a","platform":"web","appChannel":"googlePlay","events":[]})",
     Failure{Kind::dataCorrupted, {"appChannel"}}},
    {"locale with a region", &failureOf<AnalyticsBatch>,
     R"({"anonId":"a","platform":"web","locale":"ru-RU","events":[]})", Failure{Kind::dataCorrupted, {"locale"}}},
    {"tab word written as an escape", &failureOf<FinanceImportPreview::FormatPayload>,
     R"({"delimiter":"\t","decimal":",","dateOrder":"dmy"})", {}},
    {"backslash and t are no tab", &failureOf<FinanceImportPreview::FormatPayload>,
     R"({"delimiter":"\\t","decimal":",","dateOrder":"dmy"})", Failure{Kind::dataCorrupted, {"delimiter"}}},
    {"list of words with one unknown", &failureOf<AgentAccess>,
     R"({"enabled":true,"mcpOauthEnabled":true,"allowed":true,"isAdmin":false,"role":"r","allowedScopes":[],)"
     R"("allowedKinds":["pat","sso"],"maxExpiresDays":30})",
     Failure{Kind::dataCorrupted, {"allowedKinds", "Index 1"}}},

    // Dates.
    {"date with milliseconds", &failureOf<TalkInviteLink>, R"({"token":"t","expiresAt":"2024-05-01T12:34:56.789Z"})", {}},
    {"date without a fraction", &failureOf<TalkInviteLink>, R"({"token":"t","expiresAt":"2024-05-01T12:34:56Z"})", {}},
    {"date with an offset", &failureOf<TalkInviteLink>, R"({"token":"t","expiresAt":"2024-05-01T12:34:56+0500"})", {}},
    {"date only", &failureOf<TalkInviteLink>, R"({"token":"t","expiresAt":"2024-05-01"})",
     Failure{Kind::dataCorrupted, {"expiresAt"}}},
    {"date given a number", &failureOf<TalkInviteLink>, R"({"token":"t","expiresAt":1714566896})",
     Failure{Kind::typeMismatch, {"expiresAt"}}},

    // Choices.
    {"choice: the case its kind names", &failureOf<AiChoice>, R"({"kind":"remote","provider":"p","model":"m"})", {}},
    {"choice fitting no case", &failureOf<AiChoice>, R"({"kind":"remote","model":"m"})",
     Failure{Kind::valueNotFound, {}, "AiChoice"}},
    {"choice given a string", &failureOf<AiChoice>, R"("device")", Failure{Kind::valueNotFound, {}, "AiChoice"}},
    {"choice inside an optional key", &failureOf<EnergyEntry>,
     R"({"id":"e","kind":"earn","from":{"kind":"user"},"amount":1,"actorId":"a","createdAt":"2024-05-01T00:00:00Z"})",
     Failure{Kind::valueNotFound, {"from"}, "EnergyOwner"}},
    {"choice payload with further keys", &failureOf<RealtimeEvent>, R"({"type":"talk","threadId":"t","callId":"c"})", {}},
    {"choice with a required key null", &failureOf<RealtimeEvent>, R"({"type":"talk","threadId":null})",
     Failure{Kind::valueNotFound, {}, "RealtimeEvent"}},
    {"key named \"import\" read into _import", &failureOf<FinanceImportPreview>, R"({"_import":{}})",
     Failure{Kind::keyNotFound, {}, "import"}},
};

TEST(SchemaDecoding, FollowsTheRulesCaseByCase)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.rule);
        const std::optional<JsonDecodingError> error = c.decode(c.json);
        if (!c.expected) {
            // error->text() is evaluated only if the check fails, that is, when error holds a
            // value.
            EXPECT_FALSE(error) << qPrintable(error->text());
            continue;
        }
        // Stops the whole test, not just this row, before an empty error is dereferenced.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), c.expected->kind) << qPrintable(error->text());
        EXPECT_EQ(error->codingPath(), c.expected->path) << qPrintable(error->text());
        // For keyNotFound the subject is the missing key and is compared even when empty. For
        // other kinds it is the expected type, and an empty one means the row makes no claim about
        // it: a null by expects String, while {"items":[null]} leaves the type open.
        if (c.expected->kind == Kind::keyNotFound) {
            EXPECT_EQ(error->key(), c.expected->subject);
        } else if (!c.expected->subject.isEmpty()) {
            EXPECT_EQ(error->expectedType(), c.expected->subject);
        }
    }
}

TEST(SchemaDecoding, AbsentAndNullOptionalsHoldNothingAndEmptyListsStayEmpty)
{
    // Both texts, one without owned and aging and one with them null, must give the same empty
    // optionals; the required lists are present and empty.
    for (const char* text : {R"({"pixel":true,"catalog":[],"disabled":[]})",
                             R"({"pixel":true,"catalog":[],"disabled":[],"owned":null,"aging":null})"}) {
        const WorldConfig config = WorldConfig::fromJson(json(text));
        EXPECT_FALSE(config.owned.has_value());
        EXPECT_FALSE(config.aging.has_value());
        EXPECT_TRUE(config.catalog.isEmpty());
    }
    // An empty list sent for an optional key is a value: owned is set and holds no items, unlike
    // null above.
    const WorldConfig withOwned = WorldConfig::fromJson(json(R"({"pixel":true,"catalog":[],"disabled":[],"owned":[]})"));
    ASSERT_TRUE(withOwned.owned.has_value());
    EXPECT_TRUE(withOwned.owned->isEmpty());
}

TEST(SchemaDecoding, UndeclaredKeysChangeNothing)
{
    const ItemDelegation plain = ItemDelegation::fromJson(json(kDelegation));
    // tell_me and Note come close to declared keys but match none: names are compared exactly,
    // with neither letter case nor underscores bridged. Were tell_me taken for tellMe, the last
    // check would see true.
    const ItemDelegation extra = ItemDelegation::fromJson(
        json(R"({"extra":1,"by":"u1","note":"n","remind":true,"tellMe":false,"tell_me":true,"Note":"x"})"));
    EXPECT_EQ(plain, extra);
    EXPECT_EQ(extra.note, QStringLiteral("n"));
    EXPECT_FALSE(extra.tellMe);
}

TEST(SchemaDecoding, FreeFormValuesKeepTheirKind)
{
    // Wraps a JSON fragment as the avatar of an otherwise fixed record. The fragment is pasted in
    // unquoted, so it has to be valid JSON by itself.
    const auto avatarOf = [](const char* avatar) {
        const QByteArray text = QByteArray(R"({"userId":"u","avatar":)") + avatar + "}";
        return EventPerson::fromJson(JsonReader::parse(text)).avatar;
    };
    EXPECT_EQ(avatarOf("true"), QJsonValue(true));
    // The number keeps its kind: 3 comes back as LongLong and 3.5 as Double. The variant is needed
    // to see this, since QJsonValue::isDouble() is true for both.
    EXPECT_EQ(avatarOf("3")->toVariant().typeId(), QMetaType::LongLong);
    EXPECT_EQ(avatarOf("3.5")->toVariant().typeId(), QMetaType::Double);
    EXPECT_EQ(avatarOf(R"({"v":1,"style":["a",null]})")->toObject().value("style").toArray().size(), 2);
    // Null for the optional key itself means no avatar, although a null deeper inside, as in style
    // above, is kept.
    EXPECT_FALSE(avatarOf("null").has_value());

    const AnalyticsBatch batch = AnalyticsBatch::fromJson(
        json(R"({"anonId":"a","platform":"ios","events":[{"event":"open","properties":{"n":null,"k":"v"}}]})"));
    const auto& properties = batch.events.at(0).properties->additionalProperties;
    // The count shows that n was stored as an entry with a null value and not left out.
    ASSERT_EQ(properties.size(), 2);
    EXPECT_TRUE(properties.value("n").isNull());
}

// A choice tries its cases in order and keeps the first that decodes. The alternatives are
// numbered from one, Case1Payload upwards, while underlying() in the failures below counts from
// zero.
TEST(SchemaDecoding, ChoiceTakesTheFirstCaseThatFits)
{
    // Extra keys that the second case would read do not move the value out of the first.
    const AiChoice device = AiChoice::fromJson(json(R"({"kind":"device","provider":"p","model":"m"})"));
    EXPECT_TRUE(std::holds_alternative<AiChoice::Case1Payload>(device.value));

    const RealtimeEvent room = RealtimeEvent::fromJson(json(R"({"type":"room","spaceId":"s1"})"));
    // Landing in the seventh case means the first six have refused this object. std::get would
    // throw if another alternative were held, hence the ASSERT.
    ASSERT_TRUE(std::holds_alternative<RealtimeEvent::Case7Payload>(room.value));
    EXPECT_EQ(std::get<RealtimeEvent::Case7Payload>(room.value).spaceId, QStringLiteral("s1"));

    const TalkMessage message = TalkMessage::fromJson(json(
        R"({"id":"m","threadId":"t","seq":1,"authorId":"a","authorName":"A","createdAt":"2024-05-01T00:00:00Z",)"
        R"("system":{"type":"item","itemId":"i","title":"T"}})"));
    // The same rule applies to a choice inside an optional key: type item lands in the second case
    // of TalkSystem.
    ASSERT_TRUE(message.system.has_value());
    EXPECT_TRUE(std::holds_alternative<TalkSystem::Case2Payload>(message.system->value));
}

TEST(SchemaDecoding, ChoiceFailureListsEveryCaseErrorInOrder)
{
    // kind is remote, so the first case refuses the word and the second accepts it but misses
    // provider. The two errors sit in that order, and the outer one just says that no case fitted.
    const std::optional<JsonDecodingError> remote = failureOf<AiChoice>(R"({"kind":"remote","model":"m"})");
    ASSERT_TRUE(remote);
    EXPECT_EQ(remote->description(), QStringLiteral("The oneOf structure did not decode into any child schema."));
    ASSERT_EQ(remote->underlying().size(), 2u);
    EXPECT_EQ(remote->underlying()[0].kind(), Kind::dataCorrupted);
    EXPECT_EQ(remote->underlying()[0].codingPath(), QStringList{"kind"});
    EXPECT_EQ(remote->underlying()[1].kind(), Kind::keyNotFound);
    EXPECT_EQ(remote->underlying()[1].key(), QStringLiteral("provider"));

    // "items" without its spaceId: the second case names the missing key, the
    // nine others the value of "type".
    const std::optional<JsonDecodingError> items = failureOf<RealtimeEvent>(R"({"type":"items"})");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->underlying().size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const JsonDecodingError& inner = items->underlying()[i];
        EXPECT_EQ(inner.kind(), i == 1 ? Kind::keyNotFound : Kind::dataCorrupted);
        if (i == 1) {
            EXPECT_EQ(inner.key(), QStringLiteral("spaceId"));
        }
    }

    // call is the word of the first case, which then misses video; the second case, the one for
    // item, stops at type.
    const std::optional<JsonDecodingError> call = failureOf<TalkSystem>(R"({"type":"call","callId":"c"})");
    ASSERT_TRUE(call);
    ASSERT_EQ(call->underlying().size(), 2u);
    EXPECT_EQ(call->underlying()[0].key(), QStringLiteral("video"));
    EXPECT_EQ(call->underlying()[1].codingPath(), QStringList{"type"});
}

TEST(SchemaDecoding, DatesReadAsTheirInstantAndBadOnesNameTheText)
{
    const auto expiry = [](const char* date) {
        const QByteArray text = QByteArray(R"({"token":"t","expiresAt":")") + date + "\"}";
        return TalkInviteLink::fromJson(JsonReader::parse(text)).expiresAt;
    };
    const QDateTime instant(QDate(2024, 5, 1), QTime(12, 34, 56, 789), Qt::UTC);
    EXPECT_EQ(expiry("2024-05-01T12:34:56.789Z"), instant);
    // 17:34:56.789 at +0500 is five hours ahead of 12:34:56.789 UTC, hence the same instant.
    EXPECT_EQ(expiry("2024-05-01T17:34:56.789+0500"), instant);
    // Without a fraction the milliseconds are zero, so the expected time is 789 ms before instant.
    EXPECT_EQ(expiry("2024-05-01T12:34:56Z"), instant.addMSecs(-789));

    const std::optional<JsonDecodingError> dateOnly =
        failureOf<TalkInviteLink>(R"({"token":"t","expiresAt":"2024-05-01"})");
    ASSERT_TRUE(dateOnly);
    // The message is matched in full: a fixed Russian prefix, then the offending text as sent,
    // here 2024-05-01.
    EXPECT_EQ(dateOnly->description(), QStringLiteral("не дата ISO 8601: 2024-05-01"));
}

}  // namespace schema_decoding_test
