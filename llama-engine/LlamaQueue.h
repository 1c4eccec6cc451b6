#pragma once

#include <QCoro/QCoroTask>

#include <functional>

// The one serial queue on which every llama.cpp load, completion and
// release of the process runs: one worker thread, jobs in the order
// submitted, so that no two of them ever run at the same time.
namespace LlamaQueue {

// Runs `job` on the queue; the caller's coroutine resumes on its own thread
// once it has ended. `job` must not throw.
QCoro::Task<void> run(std::function<void()> job);
// Queues `job` without waiting for it.
void submit(std::function<void()> job);

}  // namespace LlamaQueue
