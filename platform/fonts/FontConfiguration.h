#pragma once

// The system's font configuration (fontconfig's rules and its cache of the
// installed fonts), loaded once per process. Reading it takes a few
// milliseconds, which the first text of a start would otherwise wait for
// on its own thread; loaded aside, it is read while the application starts.
namespace FontConfiguration {

// Starts the load on a worker thread; callable before the application
// exists. Later calls do nothing.
void loadAside();
// Returns once the configuration is loaded: at once when it is, after the
// load under way when one is, else after loading it on this thread.
void awaitLoaded();

}  // namespace FontConfiguration
