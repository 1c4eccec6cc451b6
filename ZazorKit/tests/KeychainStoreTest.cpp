/*
 * Checks over an in-memory secret store that a KeychainStore touches only the items of its own
 * service, and that a locked store makes reads empty and writes ineffective without an exception.
 */
#include "ZazorKit/session/KeychainStore.h"
#include "testing/InMemorySecretStore.h"

#include <gtest/gtest.h>

namespace keychain_store_test {

TEST(KeychainStore, StoresTextItemsOfItsOwnService)
{
    const auto secrets = std::make_shared<InMemorySecretStore>();
    const KeychainStore tokens("app.zazor.client.tokens", false, secrets);
    const KeychainStore consent("app.zazor.client.analytics.consent", false, secrets);

    tokens.set("first", "refreshToken");
    tokens.set("Қазақ тілі ✓", "refreshToken");
    consent.set("granted", "grant");
    EXPECT_EQ(tokens.string("refreshToken"), QStringLiteral("Қазақ тілі ✓"));
    // Setting the same key again replaces its item, so one remains for each service.
    EXPECT_EQ(secrets->count(), 2);

    // The last two bytes are not valid UTF-8; each comes back as a replacement character.
    secrets->write("app.zazor.client.tokens", "user", QByteArray("ok\xff\xfe", 4));
    EXPECT_EQ(tokens.string("user"), QStringLiteral("ok\uFFFD\uFFFD"));

    tokens.remove("missing");
    tokens.removeAll();
    EXPECT_EQ(tokens.string("refreshToken"), std::nullopt);
    EXPECT_EQ(consent.string("grant"), QStringLiteral("granted"));
}

TEST(KeychainStore, FailuresAreQuietAndLeaveTheItemsAsTheyWere)
{
    const auto secrets = std::make_shared<InMemorySecretStore>();
    const KeychainStore store("svc", false, secrets);
    store.set("kept", "key");

    secrets->setLocked(true);
    EXPECT_EQ(store.string("key", false), std::nullopt);
    store.set("new", "key");
    store.removeAll();
    // Unlocking comes before the last read, which shows that neither the write nor the removal
    // took effect.
    secrets->setLocked(false);

    EXPECT_EQ(store.string("key"), QStringLiteral("kept"));
}

}  // namespace keychain_store_test
