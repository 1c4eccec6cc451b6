/*
 * Makes three hooks, destroys the middle one and checks that a trim, and then a direct release,
 * runs the two that are left.
 */
#include "platform/memory/HeapRelease.h"
#include "platform/memory/HeapReleaseHook.h"

#include <QtCore/QStringList>

#include <memory>

#include <gtest/gtest.h>

TEST(HeapReleaseHook, ATrimReleasesTheLiveHooksInTheOrderTheyWereMade)
{
    QStringList released;
    HeapReleaseHook first([&] { released.append(QStringLiteral("first")); });
    auto gone = std::make_unique<HeapReleaseHook>([&] { released.append(QStringLiteral("gone")); });
    HeapReleaseHook last([&] { released.append(QStringLiteral("last")); });
    gone.reset();

    HeapRelease::now();
    EXPECT_EQ(released, QStringList({QStringLiteral("first"), QStringLiteral("last")}));
    HeapReleaseHook::releaseAll();
    // Two entries from the trim and two from the direct call; the destroyed hook added none.
    EXPECT_EQ(released.size(), 4);
}
