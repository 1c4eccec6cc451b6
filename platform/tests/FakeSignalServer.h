#pragma once

#include "platform/room/plugin/WebRtcPeer.h"
#include "platform/room/proto/room_signal.pb.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtWebSockets/QWebSocket>
#include <QtWebSockets/QWebSocketServer>

#include <memory>

// A media server's signalling, played on loopback: it takes one client at a
// time (a new one once the last has gone), answers its join as `onJoin`
// says, accepts its tracks, answers its offers with a WebRTC peer of its own
// (so media really flow) and records every request. The test sends the rest
// of the server's messages itself.
class FakeSignalServer : public QObject {
    Q_OBJECT
public:
    enum class OnJoin { answer, refuse, close, ignore };

    FakeSignalServer();
    ~FakeSignalServer() override;

    // The room address the service would grant.
    QUrl roomUrl() const;

    OnJoin onJoin = OnJoin::answer;
    room::wire::JoinResponse join;
    // False: announced tracks are never accepted.
    bool acceptTracks = true;
    // How many times each offer is answered (a server may repeat itself).
    int answersPerOffer = 1;

    void send(const room::wire::SignalResponse& response);
    // Drops the client without a word.
    void dropClient();
    // Offers the client a tone (and a test picture) on the receiving
    // connection; lastOffer() is the offer sent.
    void offerTone(bool withPicture = false);
    QString lastOffer() const { return lastOffer_; }

    QUrl requestUrl() const { return requestUrl_; }
    const QList<room::wire::SignalRequest>& requests() const { return requests_; }
    QList<room::wire::SignalRequest> requestsOf(room::wire::SignalRequest::MessageCase kind) const;
    // Whether the latest client has gone.
    bool clientGone() const { return clientGone_; }
    // The clients that connected so far.
    int connections() const { return connections_; }
    // The loudest level the server last heard from the client, in dB.
    double heard() const { return heard_; }
    QStringList trackKindsHeard() const { return kindsHeard_; }
    bool toneConnected() const { return toneConnected_; }

private:
    void accept();
    void onRequest(const QByteArray& frame);
    void answerOffer(QString sdp);
    WebRtcPeer& peer(room::wire::SignalTarget target);

    QWebSocketServer server_;
    QWebSocket* client_ = nullptr;
    QUrl requestUrl_;
    QList<room::wire::SignalRequest> requests_;
    std::unique_ptr<WebRtcPeer> receiving_;
    std::unique_ptr<WebRtcPeer> toneSender_;
    int tracks_ = 0;
    bool clientGone_ = false;
    int connections_ = 0;
    double heard_ = -200;
    QStringList kindsHeard_;
    bool toneConnected_ = false;
    QString lastOffer_;
};
