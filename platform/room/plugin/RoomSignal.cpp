/*
 * Carries a room's signalling over one WebSocket, as serialized protobuf messages in both
 * directions. join() opens the socket and sleeps until settleJoin() reports an answer or a
 * failure, or the time runs out. Later messages are held until startDelivering(), then emitted as
 * they come. Pings watch the joined connection, and lost() tells of a break this side did not ask
 * for. Neither joinStarted_ nor closing_ is ever reset, so another attempt needs a new object.
 */
#include "platform/room/plugin/RoomSignal.h"

#include "platform/async/CopyOf.h"
#include "platform/async/OneShot.h"

#include <QtCore/QDateTime>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QHostAddress>

Q_LOGGING_CATEGORY(logSignal, "app.zazor.client.room")

namespace {

// The signalling protocol version this client speaks: joins by query
// parameters, two peer connections (publisher and subscriber).
constexpr int protocolVersion = 9;

// This machine: a development server, where a plain connection is fine.
bool isLoopback(const QString& host)
{
    // A host name that is not a numeric address gives a null QHostAddress, which is not loopback,
    // so "localhost" is the one name accepted.
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

}  // namespace

RoomSignal::RoomSignal(QObject* parent) : QObject(parent), closed_(std::make_unique<SharedOutcome<bool>>())
{
    connect(&socket_, &QWebSocket::binaryMessageReceived, this, &RoomSignal::onMessage);
    connect(&socket_, &QWebSocket::disconnected, this, &RoomSignal::onClosed);
    connect(&pinger_, &QTimer::timeout, this, &RoomSignal::ping);
}

RoomSignal::~RoomSignal()
{
    abort();
}

QUrl RoomSignal::endpoint(const QUrl& roomUrl, const QString& token)
{
    const QString scheme = roomUrl.scheme().toLower();
    QUrl url = roomUrl;
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wss"))
        url.setScheme(QStringLiteral("wss"));
    else if ((scheme == QLatin1String("http") || scheme == QLatin1String("ws")) && isLoopback(url.host()))
        url.setScheme(QStringLiteral("ws"));
    else
        return {};
    if (url.host().isEmpty())
        return {};
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + QStringLiteral("rtc"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("access_token"), token);
    query.addQueryItem(QStringLiteral("auto_subscribe"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("adaptive_stream"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("sdk"), QStringLiteral("cpp"));
    query.addQueryItem(QStringLiteral("protocol"), QString::number(protocolVersion));
    url.setQuery(query);
    url.setFragment({});
    return url;
}

QCoro::Task<room::wire::JoinResponse> RoomSignal::join(QUrl roomUrl, QString token, std::chrono::milliseconds timeout)
{
    if (joinStarted_)
        throw RoomError(RoomError::Kind::closed);
    const QUrl url = endpoint(roomUrl, token);
    if (!url.isValid() || url.isEmpty())
        throw RoomError(RoomError::Kind::unreachable);
    joinStarted_ = true;
    const SharedOutcome<bool> settled;
    // The member shares its outcome with the local one, so settleJoin() can wake this wait, while
    // the coroutine still has its own copy if the object goes away.
    joinWait_ = std::make_unique<SharedOutcome<bool>>(settled);
    OneShot::settleAfter(settled, timeout, false);
    QPointer<RoomSignal> self(this);
    socket_.open(url);
    const bool answered = co_await settled;
    // The object may have been deleted during the wait, so this comes before any use of a member.
    if (!self)
        throw RoomError(RoomError::Kind::closed);
    joinWait_.reset();
    if (joinFailure_ || !answered || !joined_) {
        // Only a timeout leaves joinFailure_ empty. The kind is fixed before abort(), which can
        // lead through onClosed() to settleJoin() and record "unreachable" instead.
        const auto kind = joinFailure_.value_or(RoomError::Kind::timeout);
        // A join that failed in any way leaves no connection behind.
        abort();
        throw RoomError(kind);
    }
    // An interval of zero means no pings. Otherwise silence is allowed for at least two intervals:
    // with an interval of 10 s and a timeout of 15 s, the limit is 20 s.
    if (joined_->ping_interval() > 0) {
        pingTimeout_ = std::chrono::seconds(std::max(joined_->ping_timeout(), joined_->ping_interval() * 2));
        sinceAnswer_.start();
        pinger_.start(std::chrono::seconds(joined_->ping_interval()));
    }
    co_return copyOf(*joined_);
}

// The wait is settled with true even for a failure: true means only that the wait ended before its
// timeout, and joinFailure_ tells how.
void RoomSignal::settleJoin(std::optional<RoomError::Kind> failure)
{
    joinFailure_ = failure;
    if (joinWait_)
        OneShot::settleLater(*joinWait_, true);
}

void RoomSignal::startDelivering()
{
    delivering_ = true;
    QPointer<RoomSignal> self(this);
    // A receiver may delete this object while handling a message, hence the check before each one.
    while (self && !held_.isEmpty())
        Q_EMIT received(held_.takeFirst());
}

void RoomSignal::send(const room::wire::SignalRequest& request)
{
    // A request made while the connection is not open is dropped without notice.
    if (!isOpen())
        return;
    std::string bytes;
    if (!request.SerializeToString(&bytes))
        return;
    socket_.sendBinaryMessage(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

QCoro::Task<> RoomSignal::leave()
{
    if (closing_)
        co_return;
    pinger_.stop();
    if (isOpen()) {
        room::wire::SignalRequest request;
        auto* leave = request.mutable_leave();
        leave->set_can_reconnect(false);
        leave->set_reason(room::wire::CLIENT_INITIATED);
        leave->set_action(room::wire::LeaveRequest::DISCONNECT);
        send(request);
        // Set after the send, because isOpen() is false once closing_ is set and the leave would
        // be dropped. Set before the close, so that onClosed() does not report a loss.
        closing_ = true;
        QPointer<RoomSignal> self(this);
        const SharedOutcome<bool> closed = *closed_;
        socket_.close(QWebSocketProtocol::CloseCodeNormal);
        if (socket_.state() != QAbstractSocket::UnconnectedState) {
            // Waits for the closing handshake, but no longer than two seconds; onClosed() settles
            // the same outcome when the socket closes sooner.
            OneShot::settleAfter(closed, std::chrono::milliseconds(std::chrono::seconds(2)), false);
            co_await closed;
        }
        if (!self)
            co_return;
    }
    closing_ = true;
    // Ends a connection that is still being opened or whose close was not answered in time.
    socket_.abort();
}

void RoomSignal::abort()
{
    // A connection dropped by its owner still tells the server it left.
    if (isOpen()) {
        room::wire::SignalRequest request;
        request.mutable_leave()->set_reason(room::wire::CLIENT_INITIATED);
        send(request);
        // Aborting the socket discards what is still unsent, so the leave is pushed out first.
        socket_.flush();
    }
    closing_ = true;
    pinger_.stop();
    socket_.abort();
}

bool RoomSignal::isOpen() const
{
    return socket_.state() == QAbstractSocket::ConnectedState && !closing_;
}

void RoomSignal::onMessage(const QByteArray& frame)
{
    room::wire::SignalResponse response;
    if (!response.ParseFromArray(frame.constData(), int(frame.size()))) {
        qCWarning(logSignal) << "unreadable signal message";
        // Before the join an unreadable message fails the attempt; afterwards it is only logged
        // and skipped.
        if (!joined_ && !joinFailure_)
            settleJoin(RoomError::Kind::protocol);
        return;
    }
    sinceAnswer_.restart();
    if (!joined_ && !joinFailure_) {
        if (response.has_join()) {
            joined_ = response.join();
            settleJoin(std::nullopt);
        } else if (response.has_leave()) {
            settleJoin(RoomError::Kind::refused);
        }
        // Nothing else may come before the join.
        return;
    }
    // A pong matters only as a sign of life, so receivers never see it.
    if (response.has_pong_resp())
        return;
    deliver(response);
}

void RoomSignal::deliver(const room::wire::SignalResponse& response)
{
    if (delivering_)
        Q_EMIT received(response);
    else
        held_.append(response);
}

void RoomSignal::onClosed()
{
    pinger_.stop();
    OneShot::settleLater(*closed_, true);
    // A close before the join's answer is told through join() alone, without lost().
    if (!joined_ && !joinFailure_) {
        settleJoin(RoomError::Kind::unreachable);
        return;
    }
    if (!closing_) {
        qCInfo(logSignal) << "signal connection lost";
        closing_ = true;
        Q_EMIT lost();
    }
}

void RoomSignal::ping()
{
    // Any readable message restarts this clock, not only a pong, so a busy connection does not
    // time out.
    if (sinceAnswer_.isValid() && std::chrono::milliseconds(sinceAnswer_.elapsed()) > pingTimeout_) {
        qCInfo(logSignal) << "signal pings unanswered";
        abort();
        // abort() has set closing_, which keeps onClosed() silent, so the loss is told here, once.
        Q_EMIT lost();
        return;
    }
    room::wire::SignalRequest request;
    request.mutable_ping_req()->set_timestamp(QDateTime::currentMSecsSinceEpoch());
    send(request);
}
