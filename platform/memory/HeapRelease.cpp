#include "platform/memory/HeapRelease.h"

// Any header of the C library tells whether it is GNU's.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void HeapRelease::now()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
