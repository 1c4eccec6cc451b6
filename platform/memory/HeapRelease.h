#pragma once

// Gives the pages the heap holds free back to the system. The C library
// keeps what a program frees for its next allocations: after the start has
// built and dropped its large lists, most of those pages would stay with
// the process, counted in its resident memory, though nothing uses them.
// The caches registered to drop their contents then (HeapReleaseHook) drop
// them first. From then on large blocks are mapped on their own, so that
// the large lists a settled program builds and drops (a refresh of a long
// list) go back to the system as they are freed. Called once the start has
// settled; does nothing where the C library offers no such calls.
namespace HeapRelease {

void now();
// Gives back the free pages alone, the caches keeping their contents:
// after the periodic work of a settled program (a turn of the clock that
// redraws a long list), whose short-lived blocks of a few kilobytes land
// in free parts of the heap given back before and would bring their pages
// back with them, a little more at each turn. Does nothing where the C
// library offers no such call.
void freePages();

}  // namespace HeapRelease
