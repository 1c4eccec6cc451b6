#include "platform/network/plugin/QtSecureTransport.h"

#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslSocket>

void QtSecureTransport::setUp()
{
    if (QSslSocket::supportsSsl())
        QSslConfiguration::defaultConfiguration();
}
