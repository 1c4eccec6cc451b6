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
// Reads the application's list of the installed fonts (its font database)
// from the configuration, once per process; returns once it is read, after
// the read under way when there is one. The application must exist.
void readDatabase();

}  // namespace FontConfiguration
