#pragma once

#include "testing/WaitFor.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

class QTcpSocket;

// An HTTP/1.1 server on 127.0.0.1 for tests. It answers requests from a
// scripted queue (or a handler), can stream an answer in chunks with pauses
// between them, and records every request as it arrived.
class LoopbackServer : public QObject {
    Q_OBJECT
public:
    struct Chunk {
        QByteArray data;
        std::chrono::milliseconds pauseBefore{0};
    };

    struct Response {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // When set, the body is sent with chunked transfer coding, one piece
        // at a time, and `body` is ignored.
        QList<Chunk> chunks;
        // Close the connection without answering.
        bool dropConnection = false;
        // Close the connection after the last chunk instead of ending the body.
        bool dropAfterChunks = false;
        // When set, the body is `length` bytes of this file from `offset`,
        // read as the connection drains (large bodies never sit in memory),
        // and `body` is ignored. With `dropAfter` the connection closes once
        // that many of them are sent.
        struct FileBody {
            QString path;
            qint64 offset = 0;
            qint64 length = 0;
            std::optional<qint64> dropAfter;
        };
        std::optional<FileBody> file;

        static Response json(int status, const QByteArray& body);
        static Response text(int status, const QByteArray& body, const QByteArray& contentType = "text/plain");
        // A server-sent event stream whose events arrive `pause` apart.
        static Response eventStream(const QList<QByteArray>& pieces, std::chrono::milliseconds pause = std::chrono::milliseconds(10));
    };

    struct Request {
        QByteArray method;
        QByteArray target;  // path and query as sent
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        QUrl url() const;  // the target as a relative URL (path and query)
        QString path() const;
        // The first header of that name (case-insensitive), or none.
        std::optional<QByteArray> header(const QByteArray& name) const;
    };

    using Handler = std::function<std::optional<Response>(const Request&)>;

    explicit LoopbackServer(QObject* parent = nullptr);
    ~LoopbackServer() override;

    // "http://127.0.0.1:<port>/"
    QUrl baseUrl() const;
    quint16 port() const;

    // Answers are taken from the queue in order; a handler, when set, is asked
    // first and the queue is used when it gives none. Without either the
    // server answers 500 "no scripted answer".
    void enqueue(const Response& response);
    void setHandler(Handler handler);

    QList<Request> requests() const { return requests_; }
    int requestCount() const { return int(requests_.size()); }
    // Runs the event loop until `count` requests have arrived.
    bool waitForRequests(int count, std::chrono::milliseconds timeout = std::chrono::milliseconds(eventWaitMs));

Q_SIGNALS:
    void requestReceived();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Request& request);
    void sendChunk(QTcpSocket* socket, QList<Chunk> remaining, bool dropAtEnd);
    void sendFile(QTcpSocket* socket, const Response::FileBody& body);

    QTcpServer server_;
    std::deque<Response> queue_;
    Handler handler_;
    QList<Request> requests_;
};
