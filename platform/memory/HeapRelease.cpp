#include "platform/memory/HeapRelease.h"

#include "platform/memory/HeapReleaseHook.h"

// Any header of the C library tells whether it is GNU's.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void HeapRelease::now()
{
    // The caches first, so that the pages they free go back too.
    HeapReleaseHook::releaseAll();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
