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
    EXPECT_EQ(released.size(), 4);
}

// The sanitizers' allocator keeps no glibc heap statistics to read.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>

#include <cstdlib>

// After a trim, a large block freed does not move later blocks of a few
// hundred kilobytes into the heap: they are mapped on their own, and go
// back to the system when freed.
TEST(HeapRelease, LargeBlocksStayMappedAfterATrim)
{
    HeapRelease::now();
    const auto mapped = [] { return mallinfo2().hblkhd; };
    for (const size_t first : {size_t(4) << 20, size_t(16) << 20}) {
        const size_t before = mapped();
        void* large = std::malloc(first);
        ASSERT_NE(large, nullptr);
        EXPECT_GE(mapped(), before + first);
        std::free(large);
        void* later = std::malloc(size_t(1) << 20);
        ASSERT_NE(later, nullptr);
        EXPECT_GE(mapped(), before + (size_t(1) << 20)) << "after a block of " << first << " bytes";
        std::free(later);
    }
}
#endif
