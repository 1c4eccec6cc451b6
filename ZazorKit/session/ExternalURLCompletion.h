#pragma once

#include <functional>

// Lets a completion that must run on the main thread serve as the completion
// of the platform's open-URL action, which may call it on any thread.
// The desktop's opener here (QDesktopServices) answers on the calling thread
// before it returns, so the program's links need no such completion: the
// adapter stands ready for an opener that answers later, from elsewhere.
namespace ExternalURLCompletion {

// Each call of the returned function queues one call of `completion` with
// the same value on the main thread and returns at once, also when made on
// the main thread; nothing is merged.
std::function<void(bool)> onMainActor(std::function<void(bool)> completion);

}  // namespace ExternalURLCompletion
