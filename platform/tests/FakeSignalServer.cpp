/*
 * Plays a media server's signalling over a WebSocket. Frames from the client are parsed and
 * recorded in onRequest(), and replies leave through send(). Offers, answers and candidates reach
 * two WebRTC peers, one hearing the client and one sending it a tone. A new client drops both
 * peers, while the recorded requests and counters carry on. Negotiation runs in coroutines that
 * may finish after the call that started them, so those that go on to send check first that the
 * server still exists.
 */
#include "FakeSignalServer.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>

#include <gst/gst.h>

namespace fake_signal_server {

WebRtcPeer::Config onLoopback()
{
    WebRtcPeer::Config config;
    config.loopbackOnly = true;
    return config;
}

// Candidates travel as JSON text, for example {"candidate":"...","sdpMLineIndex":0}. onRequest()
// reads the same two keys from the client's candidates.
QString candidateInit(int line, const QString& candidate)
{
    const QJsonObject init{{QStringLiteral("candidate"), candidate}, {QStringLiteral("sdpMLineIndex"), line}};
    return QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Compact));
}

}  // namespace fake_signal_server

using namespace fake_signal_server;

FakeSignalServer::FakeSignalServer()
    : server_(QStringLiteral("fake media server"), QWebSocketServer::NonSecureMode)
{
    // Port 0 lets the system choose a free port, which roomUrl() then reads back, so servers
    // running side by side do not collide.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QWebSocketServer::newConnection, this, &FakeSignalServer::accept);
    // A test may change these defaults until the client connects, as accept() copies `join` at
    // that moment.
    join.mutable_room()->set_name("room");
    join.mutable_participant()->set_sid("PA_me");
    join.mutable_participant()->set_identity("me");
}

FakeSignalServer::~FakeSignalServer()
{
    if (client_)
        client_->abort();
}

QUrl FakeSignalServer::roomUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()));
}

void FakeSignalServer::accept()
{
    QWebSocket* socket = server_.nextPendingConnection();
    // While one client is connected, another is cut off without a reply and is not counted in
    // connections().
    if (client_ && !clientGone_) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (client_)
        client_->deleteLater();
    // A new client starts a new media session.
    receiving_.reset();
    toneSender_.reset();
    client_ = socket;
    // The socket comes as a child of server_, which is destroyed before this object's own
    // children. Taking it over ties its life to this object instead.
    client_->setParent(this);
    clientGone_ = false;
    ++connections_;
    requestUrl_ = socket->requestUrl();
    connect(socket, &QWebSocket::binaryMessageReceived, this, &FakeSignalServer::onRequest);
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        // A replaced socket may report its end late; by then client_ points to its successor,
        // which must not be marked as gone.
        if (socket == client_)
            clientGone_ = true;
    });
    room::wire::SignalResponse response;
    switch (onJoin) {
    case OnJoin::answer:
        *response.mutable_join() = join;
        send(response);
        break;
    case OnJoin::refuse:
        response.mutable_leave()->set_reason(room::wire::JOIN_FAILURE);
        send(response);
        break;
    case OnJoin::close:
        socket->close();
        break;
    // The connection stays open and silent, so the client has to give up by itself.
    case OnJoin::ignore:
        break;
    }
}

void FakeSignalServer::send(const room::wire::SignalResponse& response)
{
    if (!client_)
        return;
    const std::string bytes = response.SerializeAsString();
    client_->sendBinaryMessage(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

void FakeSignalServer::dropClient()
{
    if (client_)
        client_->abort();
}

QList<room::wire::SignalRequest> FakeSignalServer::requestsOf(room::wire::SignalRequest::MessageCase kind) const
{
    QList<room::wire::SignalRequest> found;
    for (const auto& request : requests_)
        if (request.message_case() == kind)
            found.append(request);
    return found;
}

// The targets are named from the client's side: what it publishes, the server receives. The peer
// is made on first use, so a candidate that arrives before its offer finds one too. Its signals
// are connected before anyone gets the peer, so no early candidate is missed.
WebRtcPeer& FakeSignalServer::peer(room::wire::SignalTarget target)
{
    auto& slot = target == room::wire::PUBLISHER ? receiving_ : toneSender_;
    if (!slot) {
        slot = std::make_unique<WebRtcPeer>(onLoopback());
        connect(slot.get(), &WebRtcPeer::iceCandidate, this, [this, target](int line, const QString& candidate) {
            room::wire::SignalResponse response;
            response.mutable_trickle()->set_candidateinit(candidateInit(line, candidate).toStdString());
            response.mutable_trickle()->set_target(target);
            send(response);
        });
        connect(slot.get(), &WebRtcPeer::remoteAudioLevel, this, [this](double dB) { heard_ = dB; });
        connect(slot.get(), &WebRtcPeer::remoteTrack, this,
                [this](const QString&, const QString& kind) { kindsHeard_.append(kind); });
        connect(slot.get(), &WebRtcPeer::connected, this, [this, target] {
            if (target == room::wire::SUBSCRIBER)
                toneConnected_ = true;
        });
    }
    return *slot;
}

void FakeSignalServer::onRequest(const QByteArray& frame)
{
    room::wire::SignalRequest request;
    if (!request.ParseFromArray(frame.constData(), int(frame.size())))
        return;
    // Recorded before it is handled, so a test also sees the requests that get no reply, such as
    // tracks announced while acceptTracks is false.
    requests_.append(request);
    if (request.has_add_track() && acceptTracks) {
        room::wire::SignalResponse response;
        auto* published = response.mutable_track_published();
        published->set_cid(request.add_track().cid());
        auto* track = published->mutable_track();
        // The first track becomes "TR_1", the next "TR_2"; the count goes on across clients. The
        // cid sent back lets the client match the reply to its request.
        track->set_sid("TR_" + std::to_string(++tracks_));
        track->set_type(request.add_track().type());
        track->set_source(request.add_track().source());
        track->set_name(request.add_track().name());
        send(response);
    } else if (request.has_offer()) {
        answerOffer(QString::fromStdString(request.offer().sdp()));
    } else if (request.has_answer() && toneSender_) {
        // The lambda captures nothing because it is gone at the end of this statement, while the
        // coroutine may still be waiting; parameters are kept in the coroutine itself. A failed
        // answer is dropped, and the tone then stays unconnected.
        [](WebRtcPeer* sender, QString sdp) -> QCoro::Task<> {
            try {
                co_await sender->setRemoteDescription(QStringLiteral("answer"), sdp);
            } catch (const std::exception&) {
            }
        }(toneSender_.get(), QString::fromStdString(request.answer().sdp()));
    } else if (request.has_trickle()) {
        const QJsonObject init =
            QJsonDocument::fromJson(QByteArray::fromStdString(request.trickle().candidateinit())).object();
        // A missing line index becomes -1 and a missing candidate an empty string; text that is
        // not JSON gives both.
        peer(request.trickle().target())
            .addIceCandidate(init.value(QStringLiteral("sdpMLineIndex")).toInt(-1),
                             init.value(QStringLiteral("candidate")).toString());
    } else if (request.has_ping_req()) {
        room::wire::SignalResponse response;
        response.mutable_pong_resp()->set_last_ping_timestamp(request.ping_req().timestamp());
        send(response);
    }
}

void FakeSignalServer::answerOffer(QString sdp)
{
    QPointer<FakeSignalServer> self(this);
    [](QPointer<FakeSignalServer> self, WebRtcPeer* receiving, QString sdp) -> QCoro::Task<> {
        try {
            // The client's offer has to be in place before an answer to it can be made.
            co_await receiving->setRemoteDescription(QStringLiteral("offer"), sdp);
            const QString answer = co_await receiving->createAnswer();
            if (!self)
                co_return;
            room::wire::SignalResponse response;
            response.mutable_answer()->set_type("answer");
            response.mutable_answer()->set_sdp(answer.toStdString());
            // With 0 the offer stays unanswered; with 2 the same answer goes out twice.
            for (int sent = 0; sent < self->answersPerOffer; ++sent)
                self->send(response);
        } catch (const std::exception&) {
            // The client then waits for an answer in vain, which the test sees.
        }
    }(self, &peer(room::wire::PUBLISHER), std::move(sdp));
}

void FakeSignalServer::offerTone(bool withPicture)
{
    WebRtcPeer& sender = peer(room::wire::SUBSCRIBER);
    GstElement* tone = gst_element_factory_make("audiotestsrc", nullptr);
    // A live source is paced by the clock, as a microphone is, instead of producing data as fast
    // as it is read.
    g_object_set(tone, "is-live", TRUE, nullptr);
    sender.addAudioSource(tone);
    if (withPicture) {
        GstElement* picture = gst_element_factory_make("videotestsrc", nullptr);
        g_object_set(picture, "is-live", TRUE, nullptr);
        sender.setVideoSource(picture, QSize(320, 240), 15, 300000);
    }
    QPointer<FakeSignalServer> self(this);
    [](QPointer<FakeSignalServer> self, WebRtcPeer* sender) -> QCoro::Task<> {
        try {
            // The sources are added before this, so that the offer describes them.
            const QString offer = co_await sender->createOffer();
            if (!self)
                co_return;
            room::wire::SignalResponse response;
            response.mutable_offer()->set_type("offer");
            response.mutable_offer()->set_sdp(offer.toStdString());
            // Stored before sending, so lastOffer() is already set when the client reacts.
            self->lastOffer_ = offer;
            self->send(response);
        } catch (const std::exception&) {
            // The tone then never connects, which the test sees.
        }
    }(self, &sender);
}
