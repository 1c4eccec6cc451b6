/*
 * Covers the records used in signing in: the user, the login answer, the code request, the sign-in
 * methods and the linked accounts. The user tests check that the stored form survives reading and
 * writing, with any mix of optional fields. The login tests check that requiresMfa alone picks
 * between a challenge and a set of tokens, which decides what other keys are needed. Failures are
 * compared as an error kind followed by a key path.
 */
#include "api/records/AuthMethods.h"
#include "api/records/AuthUser.h"
#include "api/records/CodeRequestResult.h"
#include "api/records/LinkedProviders.h"
#include "api/records/LoginCodeResult.h"
#include "api/records/LoginCodeVia.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

namespace auth_user_test {

// The form the session keeps in the keychain item "user".
const char* const fullUser =
    R"({"avatar":{"accessory":"cap","age":"adult","hair":"curly","hairColor":"#3B2A20","outfit":"hoodie",)"
    R"("skin":"#F6D3B5","style":"human","top":"#4A90E2","v":1},"country":"KZ","email":"aliya@example.test",)"
    R"("id":"u1","name":"Алия","role":"user","status":"active",)"
    R"("worldMap":{"maxColumn":9,"maxRow":9,"minColumn":0,"minRow":0}})";

// This is a fragment without outer braces, so that loginAnswer can put other keys before it.
const char* const tokenFields = R"("accessToken":"a","refreshToken":"r","expiresIn":900,"refreshExpiresIn":2592000,)"
                                R"("user":{"id":"u1","email":"","role":"user","status":"active"})";

// A prefix that is not empty has to end with a comma, since it is joined directly to the first
// token key. An empty prefix gives a plain token answer.
QJsonObject loginAnswer(const char* prefix)
{
    return objectOf((QByteArray("{") + prefix + tokenFields + "}").constData());
}

TEST(AuthUserJson, GoldenFormRoundTripsLosslessly)
{
    const AuthUser user = AuthUser::fromJson(objectOf(fullUser));
    EXPECT_EQ(user.country, QStringLiteral("KZ"));
    ASSERT_TRUE(user.avatar);
    EXPECT_EQ(user.avatar->hair, AvatarHair::curly);
    EXPECT_EQ(user.worldMap, (MapBounds{0, 0, 9, 9}));
    EXPECT_EQ(text(user.toJson()), fullUser);
}

TEST(AuthUserJson, EveryMixOfOptionalFieldsRoundTrips)
{
    const AuthUser full = AuthUser::fromJson(objectOf(fullUser));
    // The four low bits of mask switch name, country, avatar and worldMap, giving 16 mixes. For
    // example, mask 5 is binary 0101, so name and avatar are set while country and worldMap stay
    // nullopt.
    for (int mask = 0; mask < 16; ++mask) {
        AuthUser user(full.id, full.email, mask & 1 ? full.name : std::nullopt, mask & 2 ? full.country : std::nullopt,
                      mask & 4 ? full.avatar : std::nullopt, full.role, full.status);
        // worldMap is not a constructor argument in this call, so it is assigned afterwards.
        if (mask & 8)
            user.worldMap = full.worldMap;
        EXPECT_EQ(AuthUser::fromJson(JsonReader::parse(JsonWriter::serialize(user))), user) << mask;
    }
}

TEST(AuthUserJson, OptionalKeysAreLeftOutAndRequiredOnesHaveNoDefault)
{
    // The null name reads as nullopt and then disappears from the output, so this input does not
    // come back as the same text. The empty email is a value and is kept.
    const QJsonObject bare = objectOf(R"({"id":"local","email":"","role":"user","status":"active","name":null})");
    const AuthUser guest = AuthUser::fromJson(bare);
    EXPECT_EQ(guest, AuthUser("local", "", std::nullopt, std::nullopt, std::nullopt, "user", "active"));
    EXPECT_EQ(text(guest.toJson()), R"({"email":"","id":"local","role":"user","status":"active"})");
    EXPECT_EQ(failureOf<AuthUser>(with(bare, "role", QJsonValue::Undefined)), "keyNotFound at role");
    // Three bounds are missing but only minRow is reported: reading stops at the first failure.
    EXPECT_EQ(failureOf<AuthUser>(with(bare, "worldMap", objectOf(R"({"minColumn":0})"))),
              "keyNotFound at worldMap.minRow");
}

TEST(AuthUser, CopiesWithOneFieldReplaced)
{
    const AuthUser full = AuthUser::fromJson(objectOf(fullUser));
    // The copy changes one field and leaves full untouched, which is why full can still be
    // compared and reused below.
    const AuthUser noAvatar = full.withAvatar(std::nullopt);
    EXPECT_EQ(noAvatar.avatar, std::nullopt);
    EXPECT_EQ(noAvatar.worldMap, full.worldMap);
    EXPECT_EQ(noAvatar.withAvatar(full.avatar), full);

    const AuthUser moved = full.withWorldMap(MapBounds{1, 1, 2, 2});
    EXPECT_EQ(moved.avatar, full.avatar);
    EXPECT_EQ(moved.worldMap, (MapBounds{1, 1, 2, 2}));
    EXPECT_EQ(full.withWorldMap(std::nullopt).worldMap, std::nullopt);
}

TEST(LoginCodeResultJson, RequiresMfaDecidesTheCase)
{
    const auto signedIn = [](const LoginCodeResult& result) {
        return std::holds_alternative<LoginCodeResult::SignedIn>(result.value);
    };
    // This answer carries complete tokens as well, yet the true flag wins and the tokens are not
    // used.
    const LoginCodeResult mfa = LoginCodeResult::fromJson(loginAnswer(R"("requiresMfa":true,"challengeId":"ch1",)"));
    EXPECT_EQ(mfa, LoginCodeResult::mfaRequired("ch1"));
    EXPECT_EQ(LoginCodeResult::fromJson(objectOf(R"({"requiresMfa":true,"challengeId":"ch2"})")),
              LoginCodeResult::mfaRequired("ch2"));

    // False, null and a missing flag all mean signed in.
    for (const char* prefix : {R"("requiresMfa":false,)", R"("requiresMfa":null,)", ""}) {
        const LoginCodeResult result = LoginCodeResult::fromJson(loginAnswer(prefix));
        ASSERT_TRUE(signedIn(result)) << prefix;
        // The reference points into result, so it must not outlive this pass of the loop.
        const AuthTokens& tokens = std::get<LoginCodeResult::SignedIn>(result.value).tokens;
        EXPECT_EQ(tokens.expiresIn, 900);
        EXPECT_EQ(tokens.user.email, QString(""));
        EXPECT_EQ(tokens.created, std::nullopt);
    }

    // Once the flag is true, challengeId is required, and an accessToken does not make up for it.
    EXPECT_EQ(failureOf<LoginCodeResult>(objectOf(R"({"requiresMfa":true,"accessToken":"a"})")),
              "keyNotFound at challengeId");
    EXPECT_EQ(failureOf<LoginCodeResult>(with(loginAnswer(""), "user", QJsonValue::Undefined)), "keyNotFound at user");
    // The string "true" is a type error; it is neither converted nor treated as an absent flag.
    EXPECT_EQ(failureOf<LoginCodeResult>(loginAnswer(R"("requiresMfa":"true",)")), "typeMismatch at requiresMfa");
}

TEST(SignInRecordsJson, CodeRequestMethodsAndLinkedProviders)
{
    const CodeRequestResult sent = CodeRequestResult::fromJson(objectOf(R"({"sent":true})"));
    EXPECT_EQ(sent, (CodeRequestResult{true, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(CodeRequestResult::fromJson(objectOf(R"({"sent":true,"channel":"app"})")).channel, LoginCodeChannel::app);
    // channel accepts a fixed set of words, so an unknown one fails the whole record even though
    // the key is optional.
    EXPECT_EQ(failureOf<CodeRequestResult>(objectOf(R"({"sent":true,"channel":"sms"})")), "dataCorrupted at channel");
    EXPECT_EQ(JsonWriter::encode(LoginCodeVia::email), QJsonValue("email"));
    // The underscore is there because auto is a C++ keyword; the JSON word has none.
    EXPECT_EQ(JsonWriter::encode(LoginCodeVia::_auto), QJsonValue("auto"));

    EXPECT_EQ(AuthMethods::fromJson(objectOf(R"({"providers":["apple","google"],"password":false})")).providers,
              (QList<QString>{"apple", "google"}));

    const LinkedProviders none =
        LinkedProviders::fromJson(objectOf(R"({"accounts":[],"hasPassword":true,"linkProviders":[]})"));
    EXPECT_TRUE(none.accounts.isEmpty() && none.linkProviders.isEmpty() && none.hasPassword);
    EXPECT_EQ(failureOf<LinkedProviders>(objectOf(R"({"accounts":[],"linkProviders":[]})")), "keyNotFound at hasPassword");
    EXPECT_EQ(LinkedProvider::fromJson(objectOf(R"({"provider":"google"})")),
              (LinkedProvider{"google", std::nullopt, std::nullopt}));
}

}  // namespace auth_user_test
