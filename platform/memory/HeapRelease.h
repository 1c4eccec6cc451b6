#pragma once

// Gives the pages the heap holds free back to the system. The C library
// keeps what a program frees for its next allocations: after the start has
// built and dropped its large lists, most of those pages would stay with
// the process, counted in its resident memory, though nothing uses them.
// The caches registered to drop their contents then (HeapReleaseHook) drop
// them first. The trim does nothing where the C library offers no such call.
namespace HeapRelease {

void now();

}  // namespace HeapRelease
