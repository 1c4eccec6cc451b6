#include "platform/urls/UrlSchemeHandoff.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QStandardPaths>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

namespace url_scheme_handoff {

Q_LOGGING_CATEGORY(logHandoff, "app.zazor.client.links")

// An address is one line; anything longer is not one of ours.
constexpr qint64 longestAddress = 8 * 1024;

}  // namespace url_scheme_handoff

using url_scheme_handoff::logHandoff;

UrlSchemeHandoff::UrlSchemeHandoff(QStringList schemes, QString socketName, QObject* parent)
    : QObject(parent), schemes_(std::move(schemes)), socketName_(std::move(socketName))
{
}

UrlSchemeHandoff::~UrlSchemeHandoff() = default;

QString UrlSchemeHandoff::defaultSocketName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QStringLiteral("app.zazor.client.links");
    return folder + QStringLiteral("/app.zazor.client.links");
}

bool UrlSchemeHandoff::listen()
{
    if (server_)
        return server_->isListening();
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left behind by a program that crashed would block the name.
    QLocalServer::removeServer(socketName_);
    if (!server_->listen(socketName_)) {
        qCWarning(logHandoff) << "cannot take links from later starts:" << server_->errorString();
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (socket->bytesAvailable() > 0)
                read(socket);
        }
    });
    return true;
}

void UrlSchemeHandoff::read(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > url_scheme_handoff::longestAddress)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(url_scheme_handoff::longestAddress).trimmed();
    socket->disconnectFromServer();
    const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
    if (!url.isValid() || !schemes_.contains(url.scheme().toLower())) {
        qCInfo(logHandoff) << "dropped a handed-over address that is not a link of the application";
        return;
    }
    Q_EMIT received(url);
}

bool UrlSchemeHandoff::send(const QUrl& url, const QString& socketName, std::chrono::milliseconds timeout)
{
    QLocalSocket socket;
    socket.connectToServer(socketName);
    const int ms = int(timeout.count());
    if (!socket.waitForConnected(ms))
        return false;
    socket.write(url.toEncoded() + '\n');
    if (!socket.waitForBytesWritten(ms))
        return false;
    socket.disconnectFromServer();
    return true;
}
