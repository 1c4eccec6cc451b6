#pragma once

#include <QCoro/QCoroTask>

// The secure transport's set-up: its backend's library and the TLS library
// behind it are loaded and initialised, and the default configuration (the
// ciphers, the curves) is made. Whichever thread first sends a request over
// it does that, about ten milliseconds of work; an exchange that waits here
// first finds it done on a worker instead of doing it on the window's thread.
namespace SecureTransport {

// Resumes once the set-up is done, the first call starting it on a worker;
// after a few seconds at most, when the set-up has not come back.
QCoro::Task<> prepared();

}  // namespace SecureTransport
