#pragma once

// Ends the threads a test program started before its leak check stops
// every thread to scan them: a thread that ends on its own while it is
// stopped (an idle pool thread whose time ran out) can crash the leak
// checker's tracer after every test passed.
namespace TestTeardown {

// Joins the program's own pools and the global one, ends the idle threads
// GLib's pools keep for the media pipelines (which would end on their own
// a quarter of a minute later), and waits until no thread is still ending.
void endWorkerThreads();

} // namespace TestTeardown
