/*
 * Drives a TalkCalls controller whose requests are answered from a table of canned JSON, while its
 * rooms, audio devices, media access and time are scripted. Each request is turned into a
 * method-and-path key, noted in requests and looked up in answers; rooms are noted in built as
 * they are created. A test adjusts the table or the scripted members, acts on calls, then runs
 * settle or poll so that queued work finishes before it checks the outcome. The canned data tells
 * one story: user me, call c1 created by u2, in thread t1.
 */
#pragma once

#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/tests/calls/ScriptedCallMediaAccess.h"
#include "platform/room/RoomError.h"
#include "testing/ScriptedRoomAudioDevices.h"
#include "testing/ScriptedRoomClient.h"
#include "testing/ManualClock.h"
#include "testing/TempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtCore/QSettings>

#include <memory>

// A call controller on a scripted service, scripted rooms, a manual clock
// and its own settings file.
class CallHarness {
public:
    // `stored` is in the settings before the controller reads them.
    explicit CallHarness(const QVariantMap& stored = {})
        : defaults(dir.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat),
          calls(environment(stored))
    {
        // Set once calls already exists, so the controller's constructor runs before these device
        // lists are in place.
        audio.setInputs({{QStringLiteral("mic-0"), QStringLiteral("Built-in")}, {QStringLiteral("mic-1"), QStringLiteral("Desk microphone")}});
        audio.setOutputs({{QStringLiteral("out-0"), QStringLiteral("Built-in")}, {QStringLiteral("out-1"), QStringLiteral("Speakers")},
                          {QStringLiteral("out-2"), QStringLiteral("Headphones")}});
        calls.userId = QStringLiteral("me");
        calls.client = client();
        // Defaults that let c1 be joined, left or declined with no recording present. Other call
        // ids have no entry and get a 404 until a test adds one.
        answer("GET /api/v1/talk/calls/c1/recording", 200, recordingState());
        answer("POST /api/v1/talk/calls/c1/join", 200, joined());
        answer("GET /api/v1/talk/calls/c1", 200, call("c1", "active"));
        answer("POST /api/v1/talk/calls/c1/leave", 200, call("c1", "ended"));
        answer("POST /api/v1/talk/calls/c1/decline", 200, call("c1", "ended"));
        answer("GET /api/v1/talk/threads/t1", 200, thread());
    }

    TalkCalls::Environment environment(const QVariantMap& stored)
    {
        // Runs while calls is being initialised, so it may touch only members declared before
        // calls. The controller is handed their addresses and shares them with the test.
        for (auto value = stored.cbegin(); value != stored.cend(); ++value)
            defaults.setValue(value.key(), value.value());
        return {&clock, &defaults, rooms(), &audio, &media};
    }

    // Answers a request ("METHOD /path") with these, one per request; the
    // last one repeats.
    void answer(const QString& request, int status, const QByteArray& body) { answers[request] = {{status, body}}; }
    // Goes behind what is already listed, constructor defaults included. Queueing an ended call
    // for "GET /api/v1/talk/calls/c1" gives active once, then ended from there on; use answer
    // first to drop the default.
    void queue(const QString& request, int status, const QByteArray& body) { answers[request].append({status, body}); }
    static QByteArray refusal(const char* code)
    {
        return QStringLiteral(R"({"error":{"code":"%1","message":"refused"}})").arg(QLatin1String(code)).toUtf8();
    }

    ZazorClient client()
    {
        ZazorClient::Config config;
        config.baseURL = QUrl(QStringLiteral("https://service.test/"));
        config.platform = QStringLiteral("macos");
        config.analyticsAllowed = [] { return false; };
        return ZazorClient(config, nullptr).onDevice([this](ZazorClient::Request request) -> QCoro::Task<ZazorClient::Response> {
            // Only the path is used, so a query string neither selects an answer nor appears in
            // requests.
            const QString key = QString::fromLatin1(request.method) + u' ' + request.url.path();
            requests.append(key);
            // Requests without a body add nothing here, so positions in bodies need not match
            // those in requests.
            if (request.body)
                bodies.append(QString::fromUtf8(*request.body));
            // An unknown key gains an empty list here and falls through to the 404; a later answer
            // or queue for it still works.
            QList<ZazorClient::Response>& list = answers[key];
            if (list.isEmpty())
                co_return ZazorClient::Response{404, refusal("not_found")};
            // Taken as a copy because removeFirst destroys the element in the list.
            const ZazorClient::Response response = list.first();
            if (list.size() > 1)
                list.removeFirst();
            co_return response;
        });
    }

    static QByteArray call(const char* id, const char* status, qint64 epoch = 1, const char* reason = nullptr)
    {
        // The closing brace is left off so that endReason can be added as a last field.
        QString text = QStringLiteral(R"({"id":"%1","threadId":"t1","ring":true,"video":false,"status":"%2",
            "mediaEpoch":%3,"createdBy":"u2","participants":["u2"],"endsAt":"2026-01-15T10:00:00.000Z",
            "createdAt":"2026-01-15T09:00:00.000Z")")
                           .arg(QLatin1String(id), QLatin1String(status))
                           .arg(epoch);
        if (reason)
            text += QStringLiteral(R"(,"endReason":"%1")").arg(QLatin1String(reason));
        return (text + u'}').toUtf8();
    }
    static QByteArray joined(bool video = true, qint64 epoch = 1)
    {
        // The epoch goes into the nested call, but video sets only the outer field; the nested
        // call keeps video false.
        return QStringLiteral(R"({"call":%1,"url":"wss://media.test/rtc","token":"room-token","video":%2,
            "videoMaxHeight":720,"videoMaxKbps":2500})")
            .arg(QString::fromUtf8(call("c1", "active", epoch)), video ? QStringLiteral("true") : QStringLiteral("false"))
            .toUtf8();
    }
    static QByteArray recording(const char* status, const char* consented)
    {
        // consented is pasted in as raw JSON, so ids need their own quotes: "\"me\",\"u2\"" lists
        // both, and an empty string gives an empty array.
        return QStringLiteral(R"({"id":"r1","status":"%1","required":["me","u2"],"consented":[%2],"maxSeconds":3600,
            "requestedBy":"u2","requestedAt":"2026-01-15T09:00:00.000Z","expiresAt":"2026-02-15T09:00:00.000Z",
            "size":0})")
            .arg(QLatin1String(status), QLatin1String(consented))
            .toUtf8();
    }
    static QByteArray recordingState(const QByteArray& recording = {})
    {
        if (recording.isEmpty())
            return R"({"enabled":true,"maxSeconds":3600})";
        return R"({"enabled":true,"maxSeconds":3600,"recording":)" + recording + "}";
    }
    static QByteArray thread()
    {
        return R"({"id":"t1","kind":"direct","title":"Chat","peer":{"id":"u2","name":"Aigerim"},
            "members":[{"id":"me","name":"Me"},{"id":"u2","name":"Aigerim"}],"lastSeq":0,"readSeq":0,"unread":0,
            "muted":false,"canWrite":true,"canCall":true,"updatedAt":"2026-01-15T09:00:00.000Z"})";
    }
    static Components::Schemas::TalkCall record(const QByteArray& json)
    {
        return Components::Schemas::TalkCall::fromJson(QJsonDocument::fromJson(json).object());
    }
    static Components::Schemas::TalkThread threadRecord()
    {
        return Components::Schemas::TalkThread::fromJson(QJsonDocument::fromJson(thread()).object());
    }

    // Lets queued room events and late deletions run.
    void settle()
    {
        // Repeated because handling an event or a deletion can post more of them.
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::processEvents();
            // processEvents leaves deferred deletions alone, so they are sent explicitly.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // One pass of the call monitor.
    void poll()
    {
        clock.advance(TalkCalls::pollInterval);
        settle();
    }
    // Scripted rooms, each noted here (and changed by `script`) when built.
    RoomClient::Factory rooms(std::function<void(ScriptedRoomClient&)> script = {})
    {
        return ScriptedRoomClient::factory([this, script](ScriptedRoomClient& room) {
            // The script runs before the room is noted, so room() never returns one still waiting
            // for its changes.
            if (script)
                script(room);
            built.append(&room);
        });
    }
    // The newest room, or null when none was built or the newest has been destroyed.
    ScriptedRoomClient* room() const { return built.isEmpty() ? nullptr : built.last().data(); }
    // The first room was disconnected (or destroyed with the call).
    bool firstRoomLetGo() const { return !built.isEmpty() && (!built.first() || built.first()->released()); }
    // An incoming call, answered and connected.
    void connectIncoming()
    {
        // The call must be received before it can be answered; joining then uses the canned join
        // answer unless a test replaced it.
        calls.receiveIncoming(record(call("c1", "ringing")));
        calls.answer();
        settle();
    }

    // Declaration order matters: defaults needs the directory, and calls comes last so that it is
    // built after everything it points to and destroyed before it.
    TempDir dir;
    ManualClock clock;
    QSettings defaults;
    ScriptedCallMediaAccess media;
    ScriptedRoomAudioDevices audio;
    QStringList requests;
    QStringList bodies;
    // QPointer turns null when a room is deleted, which lets a test see that without a dangling
    // pointer.
    QList<QPointer<ScriptedRoomClient>> built;
    QHash<QString, QList<ZazorClient::Response>> answers;
    TalkCalls calls;
};
