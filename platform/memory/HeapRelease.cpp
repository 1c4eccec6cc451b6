#include "platform/memory/HeapRelease.h"

#include "platform/memory/HeapReleaseHook.h"

// Any header of the C library tells whether it is GNU's.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heap_release {

// Below the frames the world draws (a quarter of a megabyte, many a second
// while it moves), above the lists a refresh copies.
constexpr int mappedFrom = 256 * 1024;

}  // namespace heap_release

void HeapRelease::now()
{
    // The caches first, so that the pages they free go back too.
    HeapReleaseHook::releaseAll();
#if defined(__GLIBC__)
    // The library raises its threshold for mapping a block on its own to
    // the size of each such block freed: after the start, a refresh's copy
    // of a long list (megabytes) would come from the heap and stay there,
    // free but resident, after every refresh. A fixed threshold keeps such
    // blocks mapped, and they go back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, heap_release::mappedFrom);
#endif
    freePages();
}

void HeapRelease::freePages()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
