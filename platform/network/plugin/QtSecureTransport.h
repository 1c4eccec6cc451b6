#pragma once

// The secure transport's set-up (see SecureTransport): its backend's
// library and the TLS library behind it loaded and initialised, the
// default configuration (the ciphers, the curves) made. Safe on any thread.
namespace QtSecureTransport {

void setUp();

}  // namespace QtSecureTransport
