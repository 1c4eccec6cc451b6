#pragma once

// The secure transport's set-up: its backend's library and the TLS library
// behind it loaded and initialised, the default configuration (the ciphers,
// the curves) made. Whichever thread first sends a request over it would
// otherwise do that, about ten milliseconds of work. Safe on any thread.
namespace QtSecureTransport {

void setUp();

}  // namespace QtSecureTransport
