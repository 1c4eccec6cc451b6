#include "platform/memory/HeapReleaseHook.h"

#include <QtCore/QList>

#include <mutex>

namespace heap_release_hook {

// Never destroyed: a hook whose owner outlives the other statics (one held
// by a static itself) still finds them when it goes.
std::mutex& mutex()
{
    static auto* instance = new std::mutex;
    return *instance;
}

QList<HeapReleaseHook*>& hooks()
{
    static auto* instance = new QList<HeapReleaseHook*>;
    return *instance;
}

}  // namespace heap_release_hook

HeapReleaseHook::HeapReleaseHook(std::function<void()> release) : release_(std::move(release))
{
    std::lock_guard lock(heap_release_hook::mutex());
    heap_release_hook::hooks().append(this);
}

HeapReleaseHook::~HeapReleaseHook()
{
    // Waits for a release under way, which may be this hook's.
    std::lock_guard lock(heap_release_hook::mutex());
    heap_release_hook::hooks().removeOne(this);
}

void HeapReleaseHook::releaseAll()
{
    // Held throughout: a hook is not destroyed while its release runs.
    std::lock_guard lock(heap_release_hook::mutex());
    for (HeapReleaseHook* hook : heap_release_hook::hooks())
        hook->release_();
}
