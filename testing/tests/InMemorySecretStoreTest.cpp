/*
 * Checks the in-memory store in two parts: entries kept by service and name, then refusals while
 * it is locked or told to fail. Each test has a store of its own, so nothing carries over.
 */
#include "testing/InMemorySecretStore.h"

#include <gtest/gtest.h>

TEST(InMemorySecretStore, StoresReplacesAndRemoves)
{
    InMemorySecretStore store;
    EXPECT_EQ(store.read("svc", "token"), std::nullopt);
    store.write("svc", "token", "one");
    store.write("svc", "token", "two");
    store.write("svc", "user", "{}");
    store.write("other", "token", "x");
    EXPECT_EQ(store.read("svc", "token"), QByteArray("two"));

    // Removing a name that was never stored must not throw.
    store.remove("svc", "missing");
    store.removeAll("svc");
    EXPECT_FALSE(store.contains("svc", "token"));
    EXPECT_FALSE(store.contains("svc", "user"));
    // Shares its name with a removed entry, which shows that removeAll() goes by service.
    EXPECT_TRUE(store.contains("other", "token"));
}

TEST(InMemorySecretStore, LockedStoreAndInjectedFailuresThrowAndKeepData)
{
    InMemorySecretStore store;
    store.write("svc", "token", "kept");

    store.setLocked(true);
    EXPECT_THROW(store.read("svc", "token"), SecretStoreError);
    EXPECT_THROW(store.write("svc", "token", "new"), SecretStoreError);
    EXPECT_THROW(store.remove("svc", "token"), SecretStoreError);
    store.setLocked(false);
    // The old value shows that neither the refused write nor the refused removal took effect.
    EXPECT_EQ(store.read("svc", "token"), QByteArray("kept"));

    // A count of 1 fails one write only; the next must be stored.
    store.failNextWrites(1);
    EXPECT_THROW(store.write("svc", "token", "lost"), SecretStoreError);
    store.write("svc", "token", "stored");
    EXPECT_EQ(store.read("svc", "token"), QByteArray("stored"));
}
