#pragma once

#include "platform/room/RoomError.h"
#include "platform/room/proto/room_signal.pb.h"

#include <QCoro/QCoroTask>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtWebSockets/QWebSocket>

#include <chrono>
#include <memory>
#include <optional>

// Kept out of the header for moc, which cannot read it.
template <class T> class SharedOutcome;

// The signal connection to a LiveKit media server: protobuf messages, one
// binary WebSocket frame each. It joins, keeps the connection alive with
// pings and hands every later message of the server on, in order.
// The room's address and token stay inside: nothing here logs them.
class RoomSignal : public QObject {
    Q_OBJECT
public:
    explicit RoomSignal(QObject* parent = nullptr);
    ~RoomSignal() override;

    // The address of the signal endpoint of the room at `roomUrl`; empty
    // for an address that is not a web or WebSocket address, and for a
    // plain (unencrypted) one anywhere but on this machine: the token
    // travels in it.
    static QUrl endpoint(const QUrl& roomUrl, const QString& token);

    // Opens the connection and waits for the server's join; once per
    // signal connection. Throws RoomError: unreachable (no connection, or
    // closed before the join), refused (the server answered with a leave),
    // timeout, protocol, closed (joined before).
    QCoro::Task<room::wire::JoinResponse> join(QUrl roomUrl, QString token, std::chrono::milliseconds timeout);
    // Messages that came after the join are held until this is called, so
    // that the caller can set itself up first.
    void startDelivering();
    void send(const room::wire::SignalRequest& request);
    // Sends a leave (when open), closes the connection and waits briefly for
    // the close to complete. Never throws; a second call does nothing.
    QCoro::Task<> leave();
    // Closes at once, without a leave.
    void abort();
    bool isOpen() const;

Q_SIGNALS:
    void received(const room::wire::SignalResponse& response);
    // The connection closed without a leave, or pings went unanswered.
    void lost();

private:
    void onMessage(const QByteArray& frame);
    void onClosed();
    void ping();
    void deliver(const room::wire::SignalResponse& response);
    void settleJoin(std::optional<RoomError::Kind> failure);

    QWebSocket socket_;
    QTimer pinger_;
    QElapsedTimer sinceAnswer_;
    std::chrono::milliseconds pingTimeout_{0};
    std::optional<room::wire::JoinResponse> joined_;
    std::optional<RoomError::Kind> joinFailure_;
    // The join's wait, settled once by the first answer, failure or close.
    std::unique_ptr<SharedOutcome<bool>> joinWait_;
    bool joinStarted_ = false;
    // Settled when the socket closed.
    std::unique_ptr<SharedOutcome<bool>> closed_;
    bool delivering_ = false;
    bool closing_ = false;
    QList<room::wire::SignalResponse> held_;
};
