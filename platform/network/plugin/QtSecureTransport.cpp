#include "platform/network/plugin/QtSecureTransport.h"

#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslSocket>

#include <dlfcn.h>

namespace qt_secure_transport {

// The TLS library Qt's backend loads at run time, once it is loaded.
constexpr const char* cryptoLibrary = "libcrypto.so.3";

// Lets go of what the TLS library keeps for the calling thread (its error
// queue, its random generators). The library frees that itself as the
// thread ends, but a pool's thread is told finished before its end runs:
// a program that quits then can remove the library's hook for it first,
// and the memory is lost. A later use on this thread makes them anew.
void releaseThreadState()
{
    void* library = dlopen(cryptoLibrary, RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return;
    using Stop = void (*)();
    if (const auto stop = reinterpret_cast<Stop>(dlsym(library, "OPENSSL_thread_stop")))
        stop();
    dlclose(library);
}

}  // namespace qt_secure_transport

void QtSecureTransport::setUp()
{
    if (QSslSocket::supportsSsl())
        QSslConfiguration::defaultConfiguration();
    qt_secure_transport::releaseThreadState();
}
