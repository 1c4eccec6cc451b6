#pragma once

class QThreadPool;

// The thread pools that work beside the main thread. A pool that lives as
// long as the program registers here, and `main` joins them all before it
// returns, so that no worker still runs while the program's statics go and
// the leak checker stops every thread to scan it.
namespace WorkerThreads {

// Joined by joinAll(); the pool must outlive that call (a static one does).
void add(QThreadPool* pool);

// Waits for every registered pool and the global one to finish its jobs and
// end its threads. Jobs queued later still run, on new threads.
void joinAll();

}  // namespace WorkerThreads
