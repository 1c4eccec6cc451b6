#include "DozudOru/app/AppData.h"
#include "DozudOru/calls/ScriptedCallMediaAccess.h"
#include "platform/room/ScriptedRoomAudioDevices.h"
#include "platform/room/ScriptedRoomClient.h"
#include "DozudOru/calls/TalkCallScreen.h"
#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/calls/TalkRecordingsList.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonDocument>

namespace {

const char* names[] = {"Aigerim", "Данияр", "Grandma", "Bauyrzhan", "Ellie"};

QByteArray call(const char* status)
{
    const QDateTime ends = QDateTime::currentDateTimeUtc().addSecs(3600);
    return QStringLiteral(R"({"id":"c1","threadId":"t1","ring":true,"video":true,"status":"%1","mediaEpoch":1,
        "createdBy":"u2","participants":["u2"],"endsAt":"%2","createdAt":"2026-01-15T09:00:00Z"})")
        .arg(QLatin1String(status), ends.toString(Qt::ISODate))
        .toUtf8();
}

// A call on the gallery's service whose room holds `people` participants
// besides the user.
QWidget* callScreen(GalleryWorkspace& workspace, const QString& state)
{
    static ScriptedCallMediaAccess media;
    static ScriptedRoomAudioDevices audio;
    const int people = state == QStringLiteral("active-6") ? 5 : state == QStringLiteral("active-2") ? 1 : 0;
    GalleryService& service = workspace.service();
    service.answer(QStringLiteral("GET /api/v1/talk/calls/c1/recording"), 200,
                   state == QStringLiteral("active-6")
                       ? QByteArray(R"({"enabled":true,"maxSeconds":3600,"recording":{"id":"r1","status":"active",
                           "required":["gallery","u2"],"consented":["gallery","u2"],"maxSeconds":3600,
                           "requestedBy":"u2","requestedAt":"2026-01-15T09:00:00Z",
                           "expiresAt":"2026-02-15T09:00:00Z","size":0}})")
                       : QByteArray(R"({"enabled":true,"maxSeconds":3600})"));
    service.answer(QStringLiteral("POST /api/v1/talk/calls/c1/join"), 200,
                   R"({"call":)" + call("active") + R"(,"url":"wss://media.test/rtc","token":"t","video":true,
                       "videoMaxHeight":720,"videoMaxKbps":2500})");
    service.answer(QStringLiteral("GET /api/v1/talk/calls/c1"), 200, call("active"));
    service.answer(QStringLiteral("GET /api/v1/talk/threads/t1"), 200,
                   R"({"id":"t1","kind":"group","title":"Family","members":[{"id":"u2","name":"Aigerim"}],
                       "lastSeq":0,"readSeq":0,"unread":0,"muted":false,"canWrite":true,"canCall":true,
                       "updatedAt":"2026-01-15T09:00:00Z"})");
    AppData& data = workspace.data();
    TalkCalls::Environment environment;
    environment.clock = &data.clock();
    environment.audio = &audio;
    environment.media = &media;
    environment.rooms = ScriptedRoomClient::factory([people](ScriptedRoomClient& room) {
        room.setLocal({QStringLiteral("gallery"), QStringLiteral("Me"), false, false, std::nullopt});
        for (int index = 0; index < people; ++index) {
            room.putRemote({QStringLiteral("u%1").arg(index + 2), QString::fromUtf8(names[index]), index == 0,
                            index % 2 == 1, std::nullopt});
        }
    });
    auto* calls = new TalkCalls(environment);
    calls->userId = QStringLiteral("gallery");
    calls->client = data.client();
    calls->receiveIncoming(Components::Schemas::TalkCall::fromJson(QJsonDocument::fromJson(call("ringing")).object()));
    if (state == QStringLiteral("ended")) {
        // The moment the service ends the call by its limit, before the
        // main window closes the screen: the reason in the status line.
        calls->answer();
        calls->handleCallUpdate(Components::Schemas::TalkCall::fromJson(
            QJsonDocument::fromJson(QByteArray(call("ended")).replace("\"mediaEpoch\"", "\"endReason\":\"limit\",\"mediaEpoch\""))
                .object()));
    } else if (state != QStringLiteral("ringing")) {
        calls->answer();
    }
    auto* screen = new TalkCallScreen(*calls, data);
    calls->setParent(screen);
    return screen;
}

QWidget* recordings(GalleryWorkspace& workspace, const QString& state)
{
    GalleryService& service = workspace.service();
    const QString list = QStringLiteral("GET /api/v1/talk/threads/t1/recordings");
    if (state == QStringLiteral("error")) {
        service.answer(list, 500, R"({"error":{"code":"oops","message":"down"}})");
    } else if (state == QStringLiteral("empty")) {
        service.answer(list, 200, R"({"items":[],"transcribe":true})");
    } else {
        service.answer(list, 200, R"({"transcribe":true,"items":[
            {"id":"r1","status":"completed","required":["gallery","u2"],"consented":["gallery","u2"],"maxSeconds":3600,
             "requestedBy":"u2","requestedAt":"2026-01-14T18:05:00Z","expiresAt":"2026-02-14T18:05:00Z","size":120000,
             "transcript":"Aigerim: Who takes the kids on Saturday?\nMe: I can, after ten.",
             "summary":"**Saturday**: the kids go with me after ten."},
            {"id":"r2","status":"active","required":["gallery","u2"],"consented":["u2"],"maxSeconds":3600,
             "requestedBy":"u2","requestedAt":"2026-01-15T09:00:00Z","expiresAt":"2026-02-15T09:00:00Z","size":0},
            {"id":"r3","status":"failed","required":["gallery"],"consented":["gallery"],"maxSeconds":3600,
             "requestedBy":"gallery","requestedAt":"2026-01-10T12:30:00Z","expiresAt":"2026-02-10T12:30:00Z","size":0}]})");
    }
    return new TalkRecordingsList(workspace.data(), QStringLiteral("t1"));
}

const bool registered = [] {
    Gallery::add({QStringLiteral("talk-call"),
                  {QStringLiteral("ringing"), QStringLiteral("active-1"), QStringLiteral("active-2"),
                   QStringLiteral("active-6"), QStringLiteral("ended")},
                  QSize(720, 640), &callScreen});
    Gallery::add({QStringLiteral("talk-recordings"),
                  {QStringLiteral("listed"), QStringLiteral("empty"), QStringLiteral("error")}, QSize(420, 640),
                  &recordings});
    return true;
}();

}  // namespace
