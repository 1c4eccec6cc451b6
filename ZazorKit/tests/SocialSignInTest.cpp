/*
 * Checks the two ends of the sign-in exchange: the values and address it starts with, and the
 * callback address it ends with. A made pair or nonce is checked against a hash computed from its
 * own secret half, since the random text has no fixed expected value. The start address and the
 * callback are tables of fixed inputs, compared whole, so a changed parameter order or a changed
 * precedence fails a row.
 */
#include "ZazorKit/session/SocialSignIn.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace social_sign_in_test {

TEST(SocialSignIn, ChallengeOfTheRfc7636Example)
{
    // The challenge is the SHA-256 of the verifier's text in unpadded base64url, so a trailing "="
    // or a "+" would fail here.
    EXPECT_EQ(SocialSignIn::PKCE::challengeFor("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
}

TEST(SocialSignIn, NewPairsAreRandomAndUrlSafe)
{
    const SocialSignIn::PKCE first = SocialSignIn::PKCE::make();
    const SocialSignIn::PKCE second = SocialSignIn::PKCE::make();
    const QRegularExpression urlSafe("^[A-Za-z0-9_-]+$");
    EXPECT_EQ(first.verifier.size(), 64);
    // A SHA-256 digest has 32 bytes, which take 43 base64url characters once the padding is
    // dropped.
    EXPECT_EQ(first.challenge.size(), 43);
    EXPECT_TRUE(urlSafe.match(first.verifier).hasMatch());
    EXPECT_TRUE(urlSafe.match(first.challenge).hasMatch());
    EXPECT_EQ(first.challenge, SocialSignIn::PKCE::challengeFor(first.verifier));
    EXPECT_NE(first.verifier, second.verifier);

    const SocialSignIn::AppleNonce nonce = SocialSignIn::appleNonce();
    EXPECT_EQ(nonce.raw.size(), 64);
    // The hash covers the UTF-8 text of the nonce as it stands, not bytes decoded from it, and is
    // written in lowercase hex.
    EXPECT_EQ(nonce.hashed,
              QString::fromLatin1(QCryptographicHash::hash(nonce.raw.toUtf8(), QCryptographicHash::Sha256).toHex()));
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(nonce.hashed).hasMatch());
}

TEST(SocialSignIn, StartAddress)
{
    struct Case {
        const char* platform;
        const char* scheme;
        std::optional<QString> storefront;
        std::optional<QString> ticket;
        const char* query;
    };
    // A ticket turns the flow from signIn to link. The scheme is passed on only on macos and only
    // when it differs from zazor, so the ios row with zazor-direct has no nativeScheme.
    const Case cases[] = {
        {"macos", "zazor", std::nullopt, std::nullopt, "platform=macos&flow=signIn&challenge=ch&tz=Asia%2FAlmaty"},
        {"macos", "zazor-direct", std::nullopt, std::nullopt,
         "platform=macos&flow=signIn&challenge=ch&tz=Asia%2FAlmaty&nativeScheme=zazor-direct"},
        {"ios", "zazor-direct", std::nullopt, std::nullopt, "platform=ios&flow=signIn&challenge=ch&tz=Asia%2FAlmaty"},
        {"macos", "zazor", QStringLiteral("KAZ"), QStringLiteral("t+1"),
         "platform=macos&flow=link&challenge=ch&tz=Asia%2FAlmaty&storefront=KAZ&ticket=t%2B1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const QUrl url = SocialSignIn::startURL(QUrl("https://svc.test/base/"), "google", "ch", "Asia/Almaty",
                                                c.storefront, c.platform, c.ticket, c.scheme);
        // The base ends in a slash and has a path of its own; the join keeps that path and doubles
        // no slash.
        EXPECT_EQ(url.path(), QStringLiteral("/base/api/v1/auth/oauth/google/start"));
        // The encoded form is compared because the "+" of the ticket has to stay %2B; form
        // decoding would read a bare plus as a space.
        EXPECT_EQ(url.query(QUrl::FullyEncoded), QString::fromLatin1(c.query));
    }
}

TEST(SocialSignIn, CallbackAddresses)
{
    using Callback = SocialSignIn::Callback;
    struct Case {
        const char* url;
        Callback expected;
    };
    // A non-empty code wins over an error, while an empty code counts as absent and lets linked
    // through. An empty error, or no parameter, becomes oauth_unknown. Of two codes the first is
    // taken, percent-decoded: a%2Bb%20c gives "a+b c".
    const Case cases[] = {
        {"zazor://oauth?code=abc&error=x", Callback::code("abc")},
        {"zazor://oauth?code=&linked=google", Callback::linked("google")},
        {"zazor://oauth?error=oauth_provider_region", Callback::failed("oauth_provider_region")},
        {"zazor://oauth?error=", Callback::failed("oauth_unknown")},
        {"zazor://oauth", Callback::failed("oauth_unknown")},
        {"zazor://oauth?code=a%2Bb%20c&code=second", Callback::code("a+b c")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(SocialSignIn::parse(QUrl(c.url)), c.expected);
    }
}

}  // namespace social_sign_in_test
