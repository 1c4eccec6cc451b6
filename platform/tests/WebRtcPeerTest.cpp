#include "platform/room/GStreamerRuntime.h"
#include "platform/room/WebRtcPeer.h"

#include "testing/RunTask.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <gst/gst.h>
#include <gtest/gtest.h>

namespace webrtc_peer_test {

bool mediaElementsPresent()
{
    return GStreamerRuntime::hasElements({"webrtcbin", "nicesrc", "nicesink", "dtlssrtpenc", "dtlssrtpdec", "opusenc",
                                          "opusdec", "rtpopuspay", "rtpopusdepay", "audiotestsrc", "level"});
}

// Two peers on this machine, candidates passed across once each side has
// the other's description.
WebRtcPeer::Config onLoopback()
{
    WebRtcPeer::Config config;
    config.loopbackOnly = true;
    return config;
}

struct PeerPair {
    WebRtcPeer sender{onLoopback()};
    WebRtcPeer receiver{onLoopback()};
    QList<std::pair<int, QString>> toReceiver, toSender;
    QStringList candidates;
    bool described = false;

    PeerPair()
    {
        QObject::connect(&sender, &WebRtcPeer::iceCandidate, [this](int line, const QString& candidate) {
            candidates.append(candidate);
            described ? receiver.addIceCandidate(line, candidate) : toReceiver.append({line, candidate});
        });
        QObject::connect(&receiver, &WebRtcPeer::iceCandidate, [this](int line, const QString& candidate) {
            candidates.append(candidate);
            described ? sender.addIceCandidate(line, candidate) : toSender.append({line, candidate});
        });
    }

    QCoro::Task<> negotiate()
    {
        const QString offer = co_await sender.createOffer();
        co_await receiver.setRemoteDescription(QStringLiteral("offer"), offer);
        const QString answer = co_await receiver.createAnswer();
        co_await sender.setRemoteDescription(QStringLiteral("answer"), answer);
        described = true;
        for (const auto& [line, candidate] : std::as_const(toReceiver))
            receiver.addIceCandidate(line, candidate);
        for (const auto& [line, candidate] : std::as_const(toSender))
            sender.addIceCandidate(line, candidate);
    }
};

// Runs the event loop until `done` holds or the time is up.
bool waitFor(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

TEST(WebRtcPeer, ToneSentByOnePeerIsHeardByTheOtherUntilMuted)
{
    if (!mediaElementsPresent())
        GTEST_SKIP() << "GStreamer's webrtcbin or an element it needs is not installed: media path not tested";
    PeerPair peers;
    double latest = -200;
    QObject::connect(&peers.receiver, &WebRtcPeer::remoteAudioLevel, [&](double dB) { latest = dB; });
    QStringList kinds;
    QObject::connect(&peers.receiver, &WebRtcPeer::remoteTrack,
                     [&](const QString&, const QString& kind) { kinds.append(kind); });

    GstElement* tone = gst_element_factory_make("audiotestsrc", nullptr);
    g_object_set(tone, "is-live", TRUE, "volume", 0.5, nullptr);
    ASSERT_TRUE(peers.sender.addAudioSource(tone));
    runTask(peers.negotiate());

    EXPECT_TRUE(waitFor([&] { return latest > -20; }, 20000)) << "loudest level heard: " << latest;
    EXPECT_EQ(kinds, QStringList{QStringLiteral("audio")});
    // Both peers offered the loopback address and nothing else.
    EXPECT_FALSE(peers.candidates.isEmpty());
    for (const QString& candidate : std::as_const(peers.candidates))
        EXPECT_TRUE(candidate.contains(QLatin1String(" 127.0.0.1 "))) << candidate.toStdString();

    peers.sender.setAudioMuted(true);
    EXPECT_TRUE(waitFor([&] { return latest < -60; }, 10000)) << "level heard while muted: " << latest;

    // Stopping releases everything; a stopped peer refuses new work.
    peers.sender.stop();
    EXPECT_FALSE(peers.sender.isValid());
    EXPECT_FALSE(peers.sender.addAudioSource(gst_element_factory_make("audiotestsrc", nullptr)));
}

}  // namespace webrtc_peer_test
