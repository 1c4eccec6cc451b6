#include "api/client/Json.h"
#include "api/schema/Schemas/AvatarTraits.h"
#include "api/schema/Schemas/TalkMediaCategory.h"
#include "api/schema/Schemas/TalkMessage.h"

#include <gtest/gtest.h>

namespace social_schemas_test {

using SchemaAvatar = Components::Schemas::AvatarTraits;
using Components::Schemas::TalkMediaCategory;
using Components::Schemas::TalkMessage;

const char* const minimal =
    R"({"id":"m1","threadId":"t1","seq":7,"authorId":"u1","authorName":"Asel","createdAt":"2025-03-01T09:30:00Z"})";

QJsonObject withMember(const char* base, const char* key, const char* value)
{
    QJsonObject object = JsonReader::parse(base).toObject();
    object.insert(QString::fromLatin1(key), JsonReader::parse(value));
    return object;
}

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
    EXPECT_EQ(JsonWriter::serialize(bare.toJson()),
              QByteArray(R"({"authorId":"u1","authorName":"Asel","createdAt":"2025-03-01T09:30:00.000Z",)"
                         R"("id":"m1","seq":7,"threadId":"t1"})"));
    EXPECT_NE(TalkMessage::fromJson(withMember(minimal, "reactions", "[]")), bare);
    EXPECT_EQ(TalkMessage::fromJson(withMember(minimal, "text", "null")), bare);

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

    SchemaAvatar zero = avatar;
    zero.v = 0.0;
    SchemaAvatar negativeZero = avatar;
    negativeZero.v = -0.0;
    EXPECT_EQ(zero, negativeZero);
    EXPECT_EQ(qHash(zero), qHash(negativeZero));

    for (TalkMediaCategory category : Components::Schemas::allCases<TalkMediaCategory>())
        EXPECT_EQ(Components::Schemas::fromRaw<TalkMediaCategory>(toRaw(category)), category);
    EXPECT_EQ(toRaw(TalkMediaCategory::circles), QStringLiteral("circles"));
    EXPECT_FALSE(Components::Schemas::fromRaw<TalkMediaCategory>(u"Media"));
}
