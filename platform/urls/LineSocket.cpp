/*
 * Carries single lines between processes: listen() binds a socket file and watches its descriptor
 * with a notifier, accept() empties the queue of waiting connections, and read() gathers each
 * one's bytes until a line ends and emits it. send() is the other half; it uses none of that state
 * and makes blocking calls. Since a receiver may destroy the object, no member is touched after
 * lineReceived without a check.
 */
#include "platform/urls/LineSocket.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <map>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace line_socket {

// The address of `path`; false when it does not fit one.
bool addressOf(const QByteArray& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The path must leave room for its closing zero, which the memset has put there: with Linux's
    // 108-byte field, 107 bytes fit and 108 do not.
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Returns a bound, non-blocking descriptor that the caller owns and that does not listen yet, or
// -1 with `error` set. Binding creates the file, so it fails when something already stands at
// `path`.
int bindTo(const QByteArray& path, QString& error)
{
    sockaddr_un address;
    if (!addressOf(path, address)) {
        error = QStringLiteral("the socket's path is too long");
        return -1;
    }
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

}  // namespace line_socket

struct LineSocket::State {
    struct Connection {
        std::unique_ptr<QSocketNotifier> notifier;
        QByteArray received;
    };

    qsizetype longest = 0;
    int descriptor = -1;
    QByteArray path;
    QString error;
    std::unique_ptr<QSocketNotifier> incoming;
    std::map<int, Connection> connections;

    // `connection` is taken by value because the destructor passes the map's own key, which erase
    // destroys before the descriptor is closed. An unknown descriptor is ignored.
    void close(int connection)
    {
        const auto found = connections.find(connection);
        if (found == connections.end())
            return;
        // The notifier may be the one whose signal runs now.
        found->second.notifier->setEnabled(false);
        found->second.notifier.release()->deleteLater();
        connections.erase(found);
        ::close(connection);
    }
};

LineSocket::LineSocket(qsizetype longest, QObject* parent) : QObject(parent), state_(std::make_unique<State>())
{
    state_->longest = longest;
}

LineSocket::~LineSocket()
{
    while (!state_->connections.empty())
        state_->close(state_->connections.begin()->first);
    // listen() sets the descriptor and the incoming notifier together, so past this check the
    // notifier exists.
    if (state_->descriptor < 0)
        return;
    // What receives a line may end this socket from within its notifier's signal.
    state_->incoming->setEnabled(false);
    state_->incoming.release()->deleteLater();
    ::close(state_->descriptor);
    ::unlink(state_->path.constData());
}

QString LineSocket::pathOf(const QString& name)
{
    return QDir::isAbsolutePath(name) ? name : QDir::temp().filePath(name);
}

void LineSocket::remove(const QString& name)
{
    ::unlink(QFile::encodeName(pathOf(name)).constData());
}

bool LineSocket::isListening() const
{
    return state_->descriptor >= 0;
}

QString LineSocket::errorString() const
{
    return state_->error;
}

bool LineSocket::listen(const QString& name, bool userOnly)
{
    // A second call succeeds without looking at its name.
    if (isListening())
        return true;
    const QByteArray path = QFile::encodeName(pathOf(name));
    int descriptor = -1;
    if (!userOnly) {
        descriptor = line_socket::bindTo(path, state_->error);
    } else {
        // A folder that only this user enters holds the socket until its
        // rights are the user's alone; a rename then puts it in place.
        QByteArray folder = path + ".XXXXXX";
        // mkdtemp fills in the X's in place and makes the folder with rights for its owner only.
        // The suffix and "/s" add 9 bytes, so a `path` of more than 98 bytes no longer fits an
        // address on Linux.
        if (!::mkdtemp(folder.data())) {
            state_->error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        const QByteArray inside = folder + "/s";
        descriptor = line_socket::bindTo(inside, state_->error);
        // Rights come before the rename, so the file is never reachable at `path` with wider ones.
        // Unlike a bind, the rename replaces a file already there. Either way the folder ends up
        // empty, as rmdir needs.
        if (descriptor >= 0
            && (::chmod(inside.constData(), S_IRWXU) != 0 || ::rename(inside.constData(), path.constData()) != 0)) {
            state_->error = QString::fromLocal8Bit(std::strerror(errno));
            ::close(descriptor);
            ::unlink(inside.constData());
            descriptor = -1;
        }
        ::rmdir(folder.constData());
    }
    if (descriptor < 0)
        return false;
    // Until this call the file exists but connections to it are refused.
    if (::listen(descriptor, SOMAXCONN) != 0) {
        state_->error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(descriptor);
        ::unlink(path.constData());
        return false;
    }
    state_->descriptor = descriptor;
    state_->path = path;
    state_->incoming = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(state_->incoming.get(), &QSocketNotifier::activated, this, &LineSocket::accept);
    return true;
}

void LineSocket::accept()
{
    // One signal may stand for several waiting connections. The descriptor does not block, so the
    // loop ends with an error once the queue is empty.
    for (;;) {
        const int connection = ::accept4(state_->descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        auto notifier = std::make_unique<QSocketNotifier>(connection, QSocketNotifier::Read);
        connect(notifier.get(), &QSocketNotifier::activated, this, [this, connection] { read(connection); });
        state_->connections[connection].notifier = std::move(notifier);
        // A sender that wrote before it was accepted is read at once; what
        // receives its line may end this socket.
        const QPointer<LineSocket> alive = this;
        read(connection);
        if (!alive)
            return;
    }
}

void LineSocket::read(int connection)
{
    const auto found = state_->connections.find(connection);
    if (found == state_->connections.end())
        return;
    QByteArray& received = found->second.received;
    char chunk[4096];
    for (;;) {
        const ssize_t count = ::recv(connection, chunk, sizeof chunk, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (count > 0)
            received.append(chunk, qsizetype(count));
        const qsizetype end = received.indexOf('\n');
        // A line's end counts toward the limit. With `longest` 8, seven bytes and a newline pass
        // (end is 7); eight bytes without one close the connection. Fewer stay in `received` until
        // the next signal.
        if (end >= 0 && end < state_->longest) {
            // The line is copied first because closing destroys `received`. Closing before the
            // signal leaves nothing to do after it, and bytes behind the first newline are
            // dropped.
            const QByteArray line = received.left(end);
            state_->close(connection);
            Q_EMIT lineReceived(line);
            return;
        }
        // The end of the connection before a line's end, a failure, or more
        // than a line of ours: nothing of it is taken.
        if (count <= 0 || received.size() >= state_->longest) {
            state_->close(connection);
            return;
        }
    }
}

bool LineSocket::send(const QString& name, const QByteArray& line, std::chrono::milliseconds timeout)
{
    sockaddr_un address;
    if (!line_socket::addressOf(QFile::encodeName(pathOf(name)), address))
        return false;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    // Bounds both the connection (a listener whose queue is full) and the writes.
    timeval limit{};
    // 2500 ms becomes 2 s and 500000 µs. To the kernel, zero in both means no limit.
    limit.tv_sec = time_t(timeout.count() / 1000);
    limit.tv_usec = suseconds_t((timeout.count() % 1000) * 1000);
    ::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    int connected = 0;
    do
        connected = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (connected != 0 && errno == EINTR);
    bool sent = connected == 0;
    const QByteArray bytes = line + '\n';
    qsizetype written = 0;
    while (sent && written < bytes.size()) {
        // Without MSG_NOSIGNAL, a receiver that has closed would end this process with SIGPIPE. A
        // call may take only part: of 6 bytes it may take 4, and the next round sends the other 2.
        // A timeout returns -1 and ends the loop.
        const ssize_t count = ::send(descriptor, bytes.constData() + written, size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        sent = count > 0;
        written += count > 0 ? qsizetype(count) : 0;
    }
    ::close(descriptor);
    return sent;
}
