/*
 * Serves HTTP on the event loop of its own thread. Bytes from a socket gather in that socket's
 * buffer until takeRequest() can cut a whole request off the front; the request is then recorded,
 * answered from the handler or the queue, and announced by requestReceived(). Plain bodies go out
 * in one write, while files and chunks are sent piece by piece from later callbacks, so those
 * answers progress only while the event loop runs.
 */
#include "testing/LoopbackServer.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpSocket>

#include <memory>
#include <stdexcept>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Parses one complete request from the front of `buffer` and removes it;
// none while the request is still incomplete.
std::optional<LoopbackServer::Request> takeRequest(QByteArray& buffer)
{
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() takes off.
    // value() gives an empty array for a missing part, so a malformed request line yields empty
    // fields, not an out-of-range access.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    LoopbackServer::Request request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    // The 4 is the blank-line separator. With headerEnd 60 and a Content-Length of 10 the request
    // takes 74 bytes; at 73 nothing is removed and parsing starts afresh when more arrives. Bytes
    // past 74 belong to the next request and stay in the buffer.
    const qsizetype total = headerEnd + 4 + contentLength;
    if (buffer.size() < total)
        return std::nullopt;
    request.body = buffer.mid(headerEnd + 4, contentLength);
    buffer.remove(0, total);
    return request;
}

}  // namespace

LoopbackServer::Response LoopbackServer::Response::json(int status, const QByteArray& body)
{
    return text(status, body, "application/json");
}

LoopbackServer::Response LoopbackServer::Response::text(int status, const QByteArray& body, const QByteArray& contentType)
{
    Response response;
    response.status = status;
    response.headers.append({QByteArray("Content-Type"), contentType});
    response.body = body;
    return response;
}

LoopbackServer::Response LoopbackServer::Response::eventStream(const QList<QByteArray>& pieces, std::chrono::milliseconds pause)
{
    Response response;
    response.headers.append({QByteArray("Content-Type"), QByteArray("text/event-stream")});
    // The pause comes before each piece, so the first one is delayed too.
    for (const QByteArray& piece : pieces)
        response.chunks.append(Chunk{piece, pause});
    return response;
}

QUrl LoopbackServer::Request::url() const
{
    return QUrl::fromEncoded(target);
}

QString LoopbackServer::Request::path() const
{
    return url().path();
}

std::optional<QByteArray> LoopbackServer::Request::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

LoopbackServer::LoopbackServer(QObject* parent) : QObject(parent)
{
    // Port 0 lets the system pick a free port, so servers can run side by side; port() tells
    // which.
    if (!server_.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the loopback server cannot listen");
    connect(&server_, &QTcpServer::newConnection, this, &LoopbackServer::onNewConnection);
}

LoopbackServer::~LoopbackServer() = default;

QUrl LoopbackServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port()));
}

quint16 LoopbackServer::port() const
{
    return server_.serverPort();
}

void LoopbackServer::enqueue(const Response& response)
{
    queue_.push_back(response);
}

void LoopbackServer::setHandler(Handler handler)
{
    handler_ = std::move(handler);
}

bool LoopbackServer::waitForRequests(int count, std::chrono::milliseconds timeout)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (requestCount() < count && elapsed.elapsed() < timeout.count()) {
        QEventLoop loop;
        // The short timer ends the loop even when no request arrives, so the timeout is checked
        // about every 10 ms.
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        connect(this, &LoopbackServer::requestReceived, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return requestCount() >= count;
}

void LoopbackServer::onNewConnection()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        // The unparsed bytes live on the socket itself, so connections never mix and the buffer
        // goes away with its socket.
        socket->setProperty("buffer", QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackServer::onReadyRead(QTcpSocket* socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    // One read can bring several requests, or only part of one: the loop answers all the complete
    // ones in order and the rest is stored for the next read.
    while (std::optional<Request> request = takeRequest(buffer)) {
        // Recorded before answering, so a handler already finds the current request in requests().
        requests_.append(*request);
        answer(socket, *request);
        Q_EMIT requestReceived();
    }
    socket->setProperty("buffer", buffer);
}

void LoopbackServer::answer(QTcpSocket* socket, const Request& request)
{
    std::optional<Response> response;
    if (handler_)
        response = handler_(request);
    // An answer from the handler leaves the queue untouched.
    if (!response && !queue_.empty()) {
        response = queue_.front();
        queue_.pop_front();
    }
    if (!response)
        response = Response::text(500, "no scripted answer");
    if (response->dropConnection) {
        socket->abort();
        return;
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response->status) + ' ' + reasonPhrase(response->status) + "\r\n";
    for (const auto& [name, value] : response->headers)
        head += name + ": " + value + "\r\n";
    // A file takes precedence over chunks, and chunks over `body`.
    if (response->file) {
        head += "Content-Length: " + QByteArray::number(response->file->length) + "\r\n\r\n";
        socket->write(head);
        sendFile(socket, *response->file);
        return;
    }
    if (response->chunks.isEmpty()) {
        head += "Content-Length: " + QByteArray::number(response->body.size()) + "\r\n\r\n";
        socket->write(head + response->body);
        return;
    }
    head += "Transfer-Encoding: chunked\r\n\r\n";
    socket->write(head);
    sendChunk(socket, response->chunks, response->dropAfterChunks);
}

void LoopbackServer::sendFile(QTcpSocket* socket, const Response::FileBody& body)
{
    auto file = std::make_shared<QFile>(body.path);
    // The head has already been written, so a file that cannot be read can only be shown as a
    // broken connection.
    if (!file->open(QIODevice::ReadOnly) || !file->seek(body.offset)) {
        socket->abort();
        return;
    }
    // With length 1000 and dropAfter 300 the head still announces 1000 bytes but the sending ends
    // at 300, so the client sees a body cut short.
    const qint64 end = body.dropAfter ? std::min(*body.dropAfter, body.length) : body.length;
    // Shared, because the copies of `pump` outlive this call and must agree on the progress.
    auto sent = std::make_shared<qint64>(0);
    auto connection = std::make_shared<QMetaObject::Connection>();
    const auto pump = [socket, file, sent, end, drops = body.dropAfter.has_value(), connection] {
        constexpr qint64 piece = 256 * 1024;
        // Refills only while less than 1 MiB waits in the socket; bytesWritten calls this again as
        // it drains.
        while (socket->bytesToWrite() < 4 * piece && *sent < end) {
            const QByteArray data = file->read(std::min(piece, end - *sent));
            if (data.isEmpty())
                break;
            socket->write(data);
            *sent += data.size();
        }
        if (*sent >= end) {
            // Without this, later answers on the same connection would keep calling the finished
            // pump.
            QObject::disconnect(*connection);
            if (drops) {
                // abort() discards what is still queued, so the bytes are pushed out first.
                socket->flush();
                socket->abort();
            }
        }
    };
    *connection = connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    // The first call needs `connection` already filled in, since a small file can finish within it
    // and disconnect.
    pump();
}

void LoopbackServer::sendChunk(QTcpSocket* socket, QList<Chunk> remaining, bool dropAtEnd)
{
    // The zero-size chunk ends the body; dropping instead leaves it visibly unfinished.
    if (remaining.isEmpty()) {
        if (dropAtEnd)
            socket->abort();
        else
            socket->write("0\r\n\r\n");
        return;
    }
    const Chunk chunk = remaining.takeFirst();
    // The socket may be deleted while the timer is pending, and the guard then turns null.
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(chunk.pauseBefore, this, [this, guard, chunk, remaining, dropAtEnd] {
        if (!guard || guard->state() != QAbstractSocket::ConnectedState)
            return;
        // An empty piece would be written as size 0 and end the body early, so it serves only as a
        // pause. Sizes are hexadecimal: 26 bytes give "1a".
        if (!chunk.data.isEmpty())
            guard->write(QByteArray::number(chunk.data.size(), 16) + "\r\n" + chunk.data + "\r\n");
        guard->flush();
        sendChunk(guard, remaining, dropAtEnd);
    });
}
