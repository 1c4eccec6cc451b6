/*
 * Tests the anonymous identifier kept in the keychain: when it is reused, when it is replaced and
 * how it follows the signed-in account.
 */
#include "ZazorKit/analytics/AnalyticsInstall.h"

#include "AnalyticsKeychainFake.h"

#include <gtest/gtest.h>

namespace analytics_install_test {

TEST(AnalyticsInstallTest, KeepsAValidIdentifierAndReplacesOthers)
{
    AnalyticsKeychainFake fake;
    const QString first = AnalyticsInstall::anonId(fake.keychain());
    EXPECT_EQ(first.size(), 36);
    EXPECT_EQ(first, first.toLower());
    EXPECT_EQ(AnalyticsInstall::anonId(fake.keychain()), first);

    // Each value breaks one rule: seven characters are too few, a dot is not accepted, and a
    // trailing newline must not slip past the check.
    for (const char* stored : {"abcdefg", "abc.defgh", "abcdefgh\n"}) {
        fake.items.insert(QStringLiteral("anonId"), QString::fromLatin1(stored));
        const QString replaced = AnalyticsInstall::anonId(fake.keychain());
        EXPECT_EQ(replaced.size(), 36) << stored;
        EXPECT_EQ(fake.items.value(QStringLiteral("anonId")), replaced);
    }
    // Eight characters with a capital, a digit, an underscore and a hyphen pass, so the stored
    // value is kept unchanged.
    fake.items.insert(QStringLiteral("anonId"), QStringLiteral("Ab_9-xyz"));
    EXPECT_EQ(AnalyticsInstall::anonId(fake.keychain()), QStringLiteral("Ab_9-xyz"));
}

TEST(AnalyticsInstallTest, LinksTheFirstAccountAndRotatesOnAChange)
{
    AnalyticsKeychainFake fake;
    const QString guest = AnalyticsInstall::identity(std::nullopt, fake.keychain());
    // What was collected before the first sign-in goes with the account.
    EXPECT_EQ(AnalyticsInstall::identity(QStringLiteral("u1"), fake.keychain()), guest);
    EXPECT_EQ(fake.items.value(QStringLiteral("linkedAccount")), QStringLiteral("u1"));
    EXPECT_EQ(AnalyticsInstall::identity(QStringLiteral("u1"), fake.keychain()), guest);

    // A different account must not share the first one's identifier, so it gets a new one and the
    // link moves to u2.
    const QString second = AnalyticsInstall::identity(QStringLiteral("u2"), fake.keychain());
    EXPECT_NE(second, guest);
    EXPECT_EQ(fake.items.value(QStringLiteral("linkedAccount")), QStringLiteral("u2"));

    // Signing out replaces the identifier as well as dropping the link, so later guest use is not
    // tied to u2.
    const QString signedOut = AnalyticsInstall::identity(std::nullopt, fake.keychain());
    EXPECT_NE(signedOut, second);
    EXPECT_FALSE(fake.items.contains(QStringLiteral("linkedAccount")));
}

}  // namespace analytics_install_test
