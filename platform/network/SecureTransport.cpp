#include "platform/network/SecureTransport.h"

#include "platform/async/AsideOnce.h"

#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslSocket>

namespace secure_transport {

// Longer than the set-up takes on a slow machine; an exchange then goes on
// and sets up what is left itself.
constexpr std::chrono::milliseconds limit{3000};

void setUp()
{
    if (QSslSocket::supportsSsl())
        QSslConfiguration::defaultConfiguration();
}

}  // namespace secure_transport

QCoro::Task<> SecureTransport::prepared()
{
    static AsideOnce setUp(&secure_transport::setUp, secure_transport::limit);
    co_await setUp.done();
}
