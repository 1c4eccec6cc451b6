/*
 * Pins down how chat messages, avatars, error bodies and surface names are read from JSON and
 * written back. Several tests start from a JSON text that decodes, swap in one member through
 * withMember and let decodes turn a JsonDecodingError into false. Values that do decode are
 * compared through ==, qHash and toJson, which fixes where absent, null and empty members count as
 * the same and where they differ.
 */
#include "api/client/Json.h"
#include "api/schema/Schemas/ApiError.h"
#include "api/schema/Schemas/AvatarSpec.h"
#include "api/schema/Schemas/Booking.h"
#include "api/schema/Schemas/FeedbackContext.h"
#include "api/schema/Schemas/Surface.h"
#include "api/schema/Schemas/TalkMediaCategory.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/TalkPerson.h"

#include <gtest/gtest.h>

namespace social_schemas_test {

using SchemaAvatar = Components::Schemas::AvatarSpec;
using Components::Schemas::Booking;
using Components::Schemas::TalkPerson;
using Components::Schemas::ApiError;
using Components::Schemas::FeedbackContext;
using Components::Schemas::Surface;
using Components::Schemas::TalkMediaCategory;
using Components::Schemas::TalkMessage;

const char* const minimal =
    R"({"id":"m1","threadId":"t1","seq":7,"authorId":"u1","authorName":"Asel","createdAt":"2025-03-01T09:30:00Z"})";

// Parses the base anew on each call, so the shared text stays as it is. The value is JSON text,
// not a plain string: 7.5 inserts a number, while a string has to bring its own quotes. insert
// replaces a key that is already there, which is how seq 7 becomes 7.5.
QJsonObject withMember(const char* base, const char* key, const char* value)
{
    QJsonObject object = JsonReader::parse(base).toObject();
    object.insert(QString::fromLatin1(key), JsonReader::parse(value));
    return object;
}

// Drops the decoded value and reports whether decoding succeeded. Only JsonDecodingError counts as
// a refusal; an exception of another type passes through and fails the test.
template <class T> bool decodes(const QJsonValue& json)
{
    try {
        T::fromJson(json);
        return true;
    } catch (const JsonDecodingError&) {
        return false;
    }
}

}  // namespace social_schemas_test

using namespace social_schemas_test;

TEST(SocialSchemas, AMessageIsReadStrictlyMemberByMember)
{
    const TalkMessage bare = TalkMessage::fromJson(JsonReader::parse(minimal));
    EXPECT_FALSE(bare.text || bare.reactions || bare.system || bare.editedAt);
    EXPECT_EQ(bare.toJson().toObject().keys().size(), 6);
    // The comparison is by bytes: keys come out sorted, and the time gains milliseconds, so
    // 09:30:00Z is written as 09:30:00.000Z.
    EXPECT_EQ(JsonWriter::serialize(bare.toJson()),
              QByteArray(R"({"authorId":"u1","authorName":"Asel","createdAt":"2025-03-01T09:30:00.000Z",)"
                         R"("id":"m1","seq":7,"threadId":"t1"})"));
    // An empty reactions list is a value of its own and differs from no list, whereas a null text
    // reads as absent.
    EXPECT_NE(TalkMessage::fromJson(withMember(minimal, "reactions", "[]")), bare);
    EXPECT_EQ(TalkMessage::fromJson(withMember(minimal, "text", "null")), bare);

    // A row overrides one member of the minimal message. The two reactions rows differ just by the
    // trailing U+FE0F, so the emoji has to come with its variation selector. seq must be a whole
    // number, and a numeric string does not stand in for it.
    const struct {
        const char* key;
        const char* value;
        bool decodes;
    } members[] = {
        {"reactions", R"([{"userId":"u2","emoji":"\u2764\ufe0f"}])", true},
        {"reactions", R"([{"userId":"u2","emoji":"\u2764"}])", false},
        {"proposal", R"("accepted")", true},
        {"proposal", R"("maybe")", false},
        {"seq", "7.5", false},
        {"seq", R"("7")", false},
        {"forward", R"({"title":"t","authorName":"a"})", false},
        {"replyTo", R"({"id":"m0","authorName":"a","snippet":""})", true},
        {"system", R"({"type":"item","itemId":"a1","title":"Milk"})", true},
        {"system", R"({"type":"poll"})", false},
    };
    for (const auto& member : members) {
        SCOPED_TRACE(std::string(member.key) + " " + member.value);
        EXPECT_EQ(decodes<TalkMessage>(withMember(minimal, member.key, member.value)), member.decodes);
    }
}

TEST(SocialSchemas, AvatarVersionsAreNumbersAndWordsAreExact)
{
    const char* const fox =
        R"({"v":1.5,"style":"animal","age":"kid","animal":"fox","accessory":"none","skin":"#D9774A","top":"#B04E2A"})";
    const SchemaAvatar avatar = SchemaAvatar::fromJson(JsonReader::parse(fox));
    EXPECT_FALSE(avatar.hair || avatar.hairColor || avatar.outfit);
    EXPECT_EQ(avatar.toJson(), JsonReader::parse(fox));
    EXPECT_FALSE(decodes<SchemaAvatar>(withMember(fox, "v", R"("1")")));
    EXPECT_FALSE(decodes<SchemaAvatar>(withMember(fox, "style", R"("Animal")")));
    EXPECT_TRUE(decodes<SchemaAvatar>(withMember(fox, "hair", "null")));
    // An outfit outside its words is an error, not an absent outfit, and
    // the booking or chat person that carries the avatar does not decode.
    EXPECT_TRUE(decodes<SchemaAvatar>(withMember(fox, "outfit", R"("apron")")));
    const QJsonObject caped = withMember(fox, "outfit", R"("cape")");
    EXPECT_FALSE(decodes<SchemaAvatar>(caped));
    // Inside this loop avatar is a JSON object and hides the decoded SchemaAvatar of the same
    // name, which the zero checks below use again.
    for (const QJsonObject& avatar : {JsonReader::parse(fox).toObject(), caped}) {
        const bool decodable = !avatar.contains(QStringLiteral("outfit"));
        EXPECT_EQ(decodes<TalkPerson>(QJsonObject{{"id", "u1"}, {"name", "Ann"}, {"avatar", avatar}}), decodable);
        EXPECT_EQ(decodes<Booking::PersonPayload>(QJsonObject{{"userId", "u1"}, {"avatar", avatar}}), decodable);
    }

    SchemaAvatar zero = avatar;
    zero.v = 0.0;
    SchemaAvatar negativeZero = avatar;
    negativeZero.v = -0.0;
    // 0.0 and -0.0 compare equal but differ in their sign bit, so a hash taken over the raw bits
    // would break the rule that equal values have equal hashes.
    EXPECT_EQ(zero, negativeZero);
    EXPECT_EQ(qHash(zero), qHash(negativeZero));

    for (TalkMediaCategory category : Components::Schemas::allCases<TalkMediaCategory>())
        EXPECT_EQ(Components::Schemas::fromRaw<TalkMediaCategory>(toRaw(category)), category);
    EXPECT_EQ(toRaw(TalkMediaCategory::circles), QStringLiteral("circles"));
    EXPECT_FALSE(Components::Schemas::fromRaw<TalkMediaCategory>(u"Media"));
}

TEST(SocialSchemas, AnErrorBodyKeepsItsFieldsAndRequestIdOnlyWhenSent)
{
    const char* const bare = R"({"error":{"code":"invalid","message":"Check the form","extra":1},"more":true})";
    const ApiError plain = ApiError::fromJson(JsonReader::parse(bare));
    EXPECT_EQ(plain.error.code, QStringLiteral("invalid"));
    EXPECT_FALSE(plain.error.fields || plain.error.requestId);
    EXPECT_EQ(JsonWriter::serialize(plain.toJson()),
              QByteArray(R"({"error":{"code":"invalid","message":"Check the form"}})"));

    // Splices further members into the error object after message. The fixed part ends in a comma,
    // so the argument must hold at least one member or the text would not be valid JSON.
    const auto withPayload = [](const char* members) {
        const QByteArray payload = QByteArray(R"({"code":"invalid","message":"Check the form",)") + members + "}";
        return ApiError::fromJson(JsonReader::parse("{\"error\":" + payload + "}"));
    };
    EXPECT_EQ(withPayload(R"("requestId":null)"), plain);
    const ApiError empty = withPayload(R"("fields":{})");
    ASSERT_TRUE(empty.error.fields);
    EXPECT_TRUE(empty.error.fields->additionalProperties.isEmpty());
    EXPECT_NE(empty, plain);
    // value gives Undefined for a missing key, and that is not equal to an empty object, so this
    // proves that fields is written as {}.
    EXPECT_EQ(empty.toJson().toObject().value("error").toObject().value("fields"), QJsonObject());

    // The same members in two orders: the fields are held in a QMap sorted by key, so their order
    // leaves no trace in equality or in the hash.
    const ApiError oneOrder = withPayload(R"("fields":{"name":"required","email":"taken"},"requestId":"r1")");
    const ApiError otherOrder = withPayload(R"("requestId":"r1","fields":{"email":"taken","name":"required"})");
    EXPECT_EQ(oneOrder.error.fields->additionalProperties,
              (QMap<QString, QString>{{"name", "required"}, {"email", "taken"}}));
    EXPECT_EQ(oneOrder.error.requestId, QStringLiteral("r1"));
    EXPECT_EQ(oneOrder, otherOrder);
    EXPECT_EQ(qHash(oneOrder), qHash(otherOrder));
    EXPECT_NE(qHash(empty), qHash(plain));
    EXPECT_EQ(ApiError::fromJson(oneOrder.toJson()), oneOrder);

    // In turn: code missing, code a number, a field message that is not a string, and the error
    // wrapper missing.
    for (const char* broken : {R"({"error":{"message":"m"}})", R"({"error":{"code":7,"message":"m"}})",
                               R"({"error":{"code":"c","message":"m","fields":{"a":1}}})",
                               R"({"code":"c","message":"m"})"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(decodes<ApiError>(JsonReader::parse(broken)));
    }
}

TEST(SocialSchemas, ASurfaceIsOneOfItsEightWordsExactly)
{
    const QStringList words{"ios", "ipados", "macos", "watchos", "android", "web", "tma", "ext"};
    QStringList raw;
    for (Surface surface : Components::Schemas::allCases<Surface>()) {
        raw.append(toRaw(surface));
        const QJsonObject context{{"surface", toRaw(surface)}};
        EXPECT_EQ(FeedbackContext::fromJson(context).surface, surface);
        EXPECT_EQ(FeedbackContext::fromJson(context).toJson(), context);
    }
    EXPECT_EQ(raw, words);
    // Matching neither folds case nor trims: MacOS, and ios with a trailing space, are refused
    // although macos and ios are in the list.
    for (const char* other : {"linux", "MacOS", "ios ", ""}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(Components::Schemas::fromRaw<Surface>(QString::fromUtf8(other)));
        EXPECT_FALSE(decodes<FeedbackContext>(QJsonObject{{"surface", QString::fromUtf8(other)}}));
    }
}
