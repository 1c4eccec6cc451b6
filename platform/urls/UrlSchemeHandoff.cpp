#include "platform/urls/UrlSchemeHandoff.h"

#include "platform/files/FileLock.h"
#include "platform/urls/LineSocket.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStandardPaths>

namespace url_scheme_handoff {

Q_LOGGING_CATEGORY(logHandoff, "app.zazor.client.links")

// An address is one line; anything longer is not one of ours.
constexpr qint64 longestAddress = 8 * 1024;

// The line of a start that brings no address.
const QByteArray showLine = QByteArrayLiteral("show");
// Before the address of a command line's command. An address of a start is
// sent encoded, so that it holds no space and cannot pass for one.
const QByteArray commandPrefix = QByteArrayLiteral("command ");

// How long a start waits for another one's decision, and for a running
// program to take what it hands over.
constexpr std::chrono::seconds decisionWait{10};
constexpr std::chrono::seconds handOverWait{2};

// Beside the socket file.
QString lockPath(const QString& socketName)
{
    return LineSocket::pathOf(socketName) + QStringLiteral(".lock");
}

// The runtime folder is the user's alone (the standard paths see to it),
// and so is a socket in it: making the socket in a folder of its own and
// moving it into place is needed only elsewhere.
bool inRuntimeFolder(const QString& socketName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return !folder.isEmpty() && QDir::isAbsolutePath(socketName)
        && QFileInfo(socketName).absolutePath() == QDir(folder).absolutePath();
}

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

UrlSchemeHandoff::Claim UrlSchemeHandoff::claim(const std::optional<QUrl>& address)
{
    using namespace url_scheme_handoff;
    // Two starts at once would both find no program and take the socket
    // from each other; the lock lets the second find the first listening.
    // (A lock that writes nothing: this runs before every first paint.)
    FileLock deciding(lockPath(socketName_));
    const bool decides = deciding.tryLock(std::chrono::milliseconds(decisionWait));
    if (!decides)
        qCWarning(logHandoff) << "another start holds the decision over the running program";
    const QByteArray line = address ? address->toEncoded() : showLine;
    if (deliver(line, socketName_, handOverWait))
        return Claim::handedOver;
    if (!decides)
        return Claim::failed;
    // Nothing answered: a socket file still here was left by a program that ended.
    LineSocket::remove(socketName_);
    return listen() ? Claim::listening : Claim::failed;
}

bool UrlSchemeHandoff::listen()
{
    if (server_)
        return server_->isListening();
    server_ = new LineSocket(url_scheme_handoff::longestAddress, this);
    if (!server_->listen(socketName_, !url_scheme_handoff::inRuntimeFolder(socketName_))) {
        qCWarning(logHandoff) << "cannot take links from later starts:" << server_->errorString();
        return false;
    }
    connect(server_, &LineSocket::lineReceived, this, &UrlSchemeHandoff::take);
    return true;
}

void UrlSchemeHandoff::take(const QByteArray& taken)
{
    using namespace url_scheme_handoff;
    const QByteArray line = taken.trimmed();
    if (line == showLine) {
        Q_EMIT showRequested();
        return;
    }
    const bool command = line.startsWith(commandPrefix);
    const QUrl url = QUrl::fromEncoded(command ? line.mid(commandPrefix.size()) : line, QUrl::StrictMode);
    if (!url.isValid() || !schemes_.contains(url.scheme().toLower())) {
        qCInfo(logHandoff) << "dropped a handed-over address that is not a link of the application";
        return;
    }
    if (command)
        Q_EMIT commandReceived(url);
    else
        Q_EMIT received(url);
}

bool UrlSchemeHandoff::send(const QUrl& url, const QString& socketName, std::chrono::milliseconds timeout)
{
    return deliver(url.toEncoded(), socketName, timeout);
}

bool UrlSchemeHandoff::sendCommand(const QUrl& url, const QString& socketName, std::chrono::milliseconds timeout)
{
    return deliver(url_scheme_handoff::commandPrefix + url.toEncoded(), socketName, timeout);
}

bool UrlSchemeHandoff::deliver(const QByteArray& line, const QString& socketName, std::chrono::milliseconds timeout)
{
    return LineSocket::send(socketName, line, timeout);
}
