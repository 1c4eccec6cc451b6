#pragma once

#include <functional>

// Memory an object keeps only to go faster (a cache of decoded rows, a
// database's page cache), handed back when the heap is trimmed
// (HeapRelease::now()): once the program has settled nothing reads it, and
// it would otherwise stay resident for as long as the program runs idle.
// The object refills it on its next use. Registered for the hook's
// lifetime; `release` runs on the thread that trims, so it takes whatever
// lock its object's other users take.
class HeapReleaseHook {
public:
    explicit HeapReleaseHook(std::function<void()> release);
    ~HeapReleaseHook();
    HeapReleaseHook(const HeapReleaseHook&) = delete;
    HeapReleaseHook& operator=(const HeapReleaseHook&) = delete;

    // Runs every registered hook's release, in the order they were made.
    static void releaseAll();

private:
    std::function<void()> release_;
};
