/*
 * Runs WebRtcPeer on real GStreamer pipelines within this machine, and its reading of session
 * descriptions on plain text. PeerPair joins two peers in one process: negotiate passes offer and
 * answer between them, and the candidates each side finds go to the other. Media runs on
 * GStreamer's threads while results reach the tests as Qt signals, so the tests wait in a running
 * event loop, through runTask or waitFor. The audio source is added before the offer is made, so
 * that the offer has audio in it.
 */
#include "GStreamerElements.h"

#include "platform/room/RoomError.h"
#include "platform/room/plugin/WebRtcPeer.h"

#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <optional>

namespace webrtc_peer_test {

::testing::AssertionResult mediaElementsPresent()
{
    return hasGStreamerElements({"webrtcbin", "nicesrc", "nicesink", "dtlssrtpenc", "dtlssrtpdec", "opusenc", "opusdec",
                                 "rtpopuspay", "rtpopusdepay", "audiotestsrc", "level", "audiomixer"});
}

// Two peers on this machine, candidates passed across once each side has
// the other's description.
WebRtcPeer::Config onLoopback()
{
    WebRtcPeer::Config config;
    config.loopbackOnly = true;
    return config;
}

// A live source gives its samples at the pace of the clock, as a microphone does. The default wave
// is a sine; at a volume of 0.5 its RMS is about 0.35, or −9 dB, well over the −20 dB that the
// tests wait for.
GstElement* tone()
{
    GstElement* source = gst_element_factory_make("audiotestsrc", nullptr);
    g_object_set(source, "is-live", TRUE, "volume", 0.5, nullptr);
    return source;
}

struct PeerPair {
    WebRtcPeer sender{onLoopback()};
    WebRtcPeer receiver{onLoopback()};
    // Candidates found before both descriptions were set, kept with their line until negotiate
    // passes them on.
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
        // Set before the loops: a candidate that comes up while they run is then passed on
        // directly and does not grow the list being walked.
        described = true;
        for (const auto& [line, candidate] : std::as_const(toReceiver))
            receiver.addIceCandidate(line, candidate);
        for (const auto& [line, candidate] : std::as_const(toSender))
            sender.addIceCandidate(line, candidate);
    }
};

// Runs the event loop until `done` holds or the time is up, sleeping between
// its looks so that the media threads keep the processor.
bool waitFor(const std::function<bool()>& done, int milliseconds = eventWaitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Looks once more, so a condition met during the last 20 ms nap counts even though the time is
    // up. The condition is therefore called again after it held and must not change anything.
    return done();
}

TEST(WebRtcPeer, ToneSentByOnePeerIsHeardByTheOtherUntilMuted)
{
    ASSERT_TRUE(mediaElementsPresent());
    PeerPair peers;
    // The peak is kept apart from the last reading: one loud reading is enough to prove sound,
    // while the last one can fall again after muting. Both start at −200, far below the −20 that
    // proves sound.
    double loudest = -200;
    double latest = -200;
    QObject::connect(&peers.receiver, &WebRtcPeer::remoteAudioLevel, [&](double dB) {
        latest = dB;
        loudest = std::max(loudest, dB);
    });
    QStringList kinds;
    QObject::connect(&peers.receiver, &WebRtcPeer::remoteTrack,
                     [&](const QString&, const QString& kind) { kinds.append(kind); });

    ASSERT_TRUE(peers.sender.addAudioSource(tone()));
    runTask(peers.negotiate());

    EXPECT_TRUE(waitFor([&] { return loudest > -20; })) << "loudest level heard: " << loudest;
    EXPECT_EQ(kinds, QStringList{QStringLiteral("audio")});
    // Both peers offered the loopback address and nothing else.
    EXPECT_FALSE(peers.candidates.isEmpty());
    for (const QString& candidate : std::as_const(peers.candidates))
        EXPECT_TRUE(candidate.contains(QLatin1String(" 127.0.0.1 "))) << candidate.toStdString();

    // The last level moves only with a new reading, so the receiver must go on reporting levels
    // while muted for the next check to see the fall.
    peers.sender.setAudioMuted(true);
    EXPECT_TRUE(waitFor([&] { return latest < -60; })) << "level heard while muted: " << latest;

    // Stopping releases everything; a stopped peer refuses new work.
    peers.sender.stop();
    EXPECT_FALSE(peers.sender.isValid());
    EXPECT_FALSE(peers.sender.addAudioSource(gst_element_factory_make("audiotestsrc", nullptr)));
}

// Starts `task` and records how it ended.
struct Outcome {
    // Set after success and after a RoomError alike; another exception leaves it false, since
    // record does not catch it.
    bool done = false;
    std::optional<RoomError::Kind> error;
};

// Holds the task in its own frame but the outcome by reference, so the outcome must live until the
// task has ended.
QCoro::Task<> record(QCoro::Task<> task, Outcome& outcome)
{
    try {
        co_await std::move(task);
    } catch (const RoomError& error) {
        outcome.error = error.kind();
    }
    outcome.done = true;
}

QCoro::Task<> answer(WebRtcPeer& peer, QString offer)
{
    co_await peer.setRemoteDescription(QStringLiteral("offer"), offer);
    co_await peer.createAnswer();
}

// A peer stopped while webrtcbin still owes it an answer gives the answer
// up (the stopped webrtcbin may never give it); a new pair then negotiates
// as usual.
TEST(WebRtcPeer, StoppingEndsTheNegotiationInFlightAndAFreshPeerStillConnects)
{
    ASSERT_TRUE(mediaElementsPresent());
    QString offer;
    {
        // The sender is gone after this block. Its offer is just text, so each receiver below can
        // be given it with no one at the other end.
        WebRtcPeer sender(onLoopback());
        ASSERT_TRUE(sender.addAudioSource(tone()));
        offer = runTask(sender.createOffer());
    }
    for (int round = 0; round < 20; ++round) {
        WebRtcPeer receiver(onLoopback());
        Outcome outcome;
        // QCoro tasks start at once and run to their first suspension, so the negotiation is under
        // way when stop is called on the next line.
        auto running = record(answer(receiver, offer), outcome);
        receiver.stop();
        ASSERT_TRUE(waitFor([&] { return outcome.done; })) << "still waiting after stop, round " << round;
        EXPECT_EQ(outcome.error, RoomError::Kind::closed);
    }

    PeerPair peers;
    double loudest = -200;
    QObject::connect(&peers.receiver, &WebRtcPeer::remoteAudioLevel,
                     [&](double dB) { loudest = std::max(loudest, dB); });
    ASSERT_TRUE(peers.sender.addAudioSource(tone()));
    runTask(peers.negotiate());
    EXPECT_TRUE(waitFor([&] { return loudest > -20; })) << "loudest level heard: " << loudest;
}

// Echo cancellation, gain control and noise suppression go through
// webrtcdsp as the configuration says, and not at all when none is asked.
// Echo cancellation needs a live playback probe of the name it refers to.
TEST(WebRtcPeer, AudioProcessingIsAppliedAsConfigured)
{
    ASSERT_TRUE(hasGStreamerElements({"webrtcbin", "webrtcdsp", "webrtcechoprobe", "audiotestsrc", "opusenc"}));
    using Processing = WebRtcPeer::Config::AudioProcessing;
    struct Case {
        const char* name;
        Processing processing;
        bool withPlayback;
        // Whether the pipeline has a webrtcdsp at all. The field after it is the echo setting
        // expected there, which can differ from what was asked for.
        bool dsp;
        bool echoCancel;
    };
    // The last case asks for echo cancellation and gain control with no playback peer: the
    // processor is there with gain control on, but echo cancellation stays off.
    const Case cases[] = {
        {"none asked", {}, true, false, false},
        {"everything", {true, true, true, false}, true, true, true},
        {"echo only", {true, false, false, false}, true, true, true},
        {"noise only", {false, false, true, false}, true, true, false},
        {"echo without a playback", {true, true, false, false}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebRtcPeer::Config playing = onLoopback();
        playing.playbackProbe = QStringLiteral("test-echo-probe");
        // Declared before the sender, so it is destroyed after it and the probe is there as long
        // as the sender runs. Both are given the same probe name, which ties them together.
        std::optional<WebRtcPeer> playback;
        if (c.withPlayback)
            playback.emplace(playing);

        WebRtcPeer::Config sending = onLoopback();
        sending.audioProcessing = c.processing;
        sending.echoProbe = QStringLiteral("test-echo-probe");
        WebRtcPeer sender(sending);
        bool failed = false;
        QObject::connect(&sender, &WebRtcPeer::failed, [&] { failed = true; });
        ASSERT_TRUE(sender.addAudioSource(tone()));

        GstElement* dsp = findByFactory(sender.pipeline(), "webrtcdsp");
        ASSERT_EQ(dsp != nullptr, c.dsp);
        if (dsp) {
            // GLib writes a gboolean, which is an int, through these pointers; a C++ bool would be
            // too small.
            gboolean echo = FALSE, gain = FALSE, noise = FALSE;
            g_object_get(dsp, "echo-cancel", &echo, "gain-control", &gain, "noise-suppression", &noise, nullptr);
            EXPECT_EQ(bool(echo), c.echoCancel);
            EXPECT_EQ(bool(gain), c.processing.gainControl);
            EXPECT_EQ(bool(noise), c.processing.noiseSuppression);
        }
        // The processor starts (it finds its probe): the peer does not fail.
        waitFor([] { return false; }, 300);
        EXPECT_FALSE(failed);
    }
}

TEST(WebRtcPeer, MediaSectionsAreReadFromTheSessionDescription)
{
    using Section = WebRtcPeer::MediaSection;
    const QString head = QStringLiteral("v=0\r\no=- 1 2 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n");
    struct Case {
        const char* name;
        QString sdp;
        QList<Section> sections;
    };
    const QList<Case> cases = {
        {"audio and video",
         head + QStringLiteral("a=group:BUNDLE 0 1\r\nm=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=mid:0\r\n"
                               "m=video 9 UDP/TLS/RTP/SAVPF 96\r\na=sendonly\r\na=mid:1\r\n"),
         {{QStringLiteral("audio"), QStringLiteral("0")}, {QStringLiteral("video"), QStringLiteral("1")}}},
        {"lines ended by a newline only",
         QStringLiteral("v=0\no=- 1 2 IN IP4 127.0.0.1\ns=-\nt=0 0\nm=audio 9 RTP/AVP 0\na=mid:audio-mid\n"),
         {{QStringLiteral("audio"), QStringLiteral("audio-mid")}}},
        {"a section without a mid, and a data channel",
         head + QStringLiteral("m=audio 9 RTP/AVP 0\r\nm=application 9 UDP/DTLS/SCTP webrtc-datachannel\r\n"
                               "a=mid:data\r\n"),
         {{QStringLiteral("audio"), QString()}, {QStringLiteral("application"), QStringLiteral("data")}}},
        {"a mid at session level belongs to no section",
         head + QStringLiteral("a=mid:session\r\nm=video 0 RTP/AVP 96\r\na=inactive\r\n"),
         {{QStringLiteral("video"), QString()}}},
        {"no media", head, {}},
        {"nothing", QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WebRtcPeer::sectionsOf(c.sdp), c.sections);
        // One entry is expected for each section, also where the mid is missing, so that positions
        // match the sections: the third case gives an empty entry and then data.
        QStringList mids;
        for (const Section& section : c.sections)
            mids.append(section.mid);
        EXPECT_EQ(WebRtcPeer::midsOf(c.sdp), mids);
    }
}

}  // namespace webrtc_peer_test
