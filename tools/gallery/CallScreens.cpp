/*
 * Puts the call screen, the camera sheet and the recordings list into the gallery, each in several
 * states, without a real room, camera or service. The call screen is driven as in the application:
 * a ringing call is received, answered where the state asks for it, and a scripted room then
 * supplies the participants. Ids such as c1, t1, u2 and "gallery" tie the prepared answers, the
 * room and the user together, so they have to agree across the builders. The state names given at
 * registration select the branches inside the builders.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/calls/ModuleCameraCapture.h"
#include "DozudOru/tests/calls/ScriptedCallMediaAccess.h"
#include "platform/room/RoomVideoSink.h"
#include "testing/ScriptedRoomAudioDevices.h"
#include "testing/ScriptedRoomClient.h"
#include "DozudOru/calls/TalkCallScreen.h"
#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/calls/TalkCameraSheet.h"
#include "DozudOru/calls/TalkRecordingsList.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonDocument>

#include <algorithm>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

namespace call_screens {

// Indexed by a participant's place in the room, so the list must be at least as long as the
// largest number of remote people, which is five in "active-6". The texts are UTF-8 and are read
// with fromUtf8.
const char* names[] = {"Aigerim", "Данияр", "Grandma", "Bauyrzhan", "Ellie"};

// Gives the JSON of call c1 in the given status. It serves as a plain answer, as a part of the
// join answer and as the update fed to TalkCalls, so the three describe the same call.
QByteArray call(const char* status)
{
    // The end is reckoned from the real clock, an hour ahead, because a fixed date would sooner or
    // later lie in the past.
    const QDateTime ends = QDateTime::currentDateTimeUtc().addSecs(3600);
    return QStringLiteral(R"({"id":"c1","threadId":"t1","ring":true,"video":true,"status":"%1","mediaEpoch":1,
        "createdBy":"u2","participants":["u2"],"endsAt":"%2","createdAt":"2026-01-15T09:00:00Z"})")
        .arg(QLatin1String(status), ends.toString(Qt::ISODate))
        .toUtf8();
}

// A camera's picture, drawn here: a person's outline before a wall lit in
// two colours.
QImage cameraPicture(const QColor& top, const QColor& bottom)
{
    QImage picture(640, 360, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wall(0, 0, 0, picture.height());
    wall.setColorAt(0, top);
    wall.setColorAt(1, bottom);
    painter.fillRect(picture.rect(), wall);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 36));
    // The head spans x 258 to 382 and y 80 to 220. The body below it is centred on the same x =
    // 320 and runs to y = 415, past the picture's bottom edge at 360, so the frame cuts it off.
    painter.drawEllipse(QPointF(320, 150), 62, 70);
    painter.drawRoundedRect(QRectF(205, 235, 230, 180), 90, 90);
    return picture;
}

// A call on the gallery's service whose room holds `people` participants
// besides the user; in "active-video" two of them send their camera; in
// "active-focused" the second person is enlarged over the strip of the others.
QWidget* callScreen(GalleryWorkspace& workspace, const QString& state)
{
    // Static because the call's environment keeps plain pointers to both, which must stay valid
    // for as long as a screen lives. Screens built one after another share them.
    static ScriptedCallMediaAccess media;
    static ScriptedRoomAudioDevices audio;
    const bool video = state == QStringLiteral("active-video");
    const bool focused = state == QStringLiteral("active-focused");
    // Counts the others, not the user: "active-6" puts five people beside "Me". States without a
    // case of their own, such as "active-1", "ringing" and "devices", get an empty room.
    const int people = state == QStringLiteral("active-6") ? 5
                       : state == QStringLiteral("active-2") ? 1
                       : focused                            ? 3
                       : video                              ? 2
                                                            : 0;
    GalleryService& service = workspace.service();
    service.answer(QStringLiteral("GET /api/v1/talk/calls/c1/recording"), 200,
                   state == QStringLiteral("active-6")
                       ? QByteArray(R"({"enabled":true,"maxSeconds":3600,"recording":{"id":"r1","status":"active",
                           "required":["gallery","u2"],"consented":["gallery","u2"],"maxSeconds":3600,
                           "requestedBy":"u2","requestedAt":"2026-01-15T09:00:00Z",
                           "expiresAt":"2026-02-15T09:00:00Z","size":0}})")
                   // The focused call waits for this person's consent.
                   : focused ? QByteArray(R"({"enabled":true,"maxSeconds":3600,"recording":{"id":"r1",
                           "status":"awaiting","required":["gallery","u2"],"consented":["u2"],"maxSeconds":3600,
                           "requestedBy":"u2","requestedAt":"2026-01-15T09:00:00Z",
                           "expiresAt":"2026-02-15T09:00:00Z","size":0}})")
                       : QByteArray(R"({"enabled":true,"maxSeconds":3600})"));
    // The join answer embeds the call object as raw JSON, so call() must return a complete object
    // without anything after it.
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
    // The factory is called when a room is wanted, which can be after this function has returned,
    // so it captures the numbers by value.
    environment.rooms = ScriptedRoomClient::factory([people, video](ScriptedRoomClient& room) {
        room.setLocal({QStringLiteral("gallery"), QStringLiteral("Me"), false, false, std::nullopt});
        // Two pairs of colours are enough because cameras are sent in "active-video" alone, where
        // people is 2. More senders would need more pairs.
        const QColor walls[][2] = {{QColor(222, 170, 120), QColor(120, 80, 60)}, {QColor(110, 160, 200), QColor(40, 60, 90)}};
        for (int index = 0; index < people; ++index) {
            std::optional<QString> camera;
            // The still frame is stored under the camera's id before the participant is added, so
            // the picture is already there when the room announces that camera.
            if (video) {
                camera = QStringLiteral("TR_camera_%1").arg(index);
                room.stillFrames.insert(*camera, cameraPicture(walls[index][0], walls[index][1]));
            }
            // Ids start at u2, the call's creator: index 0 is u2 and index 1 is u3, the person
            // enlarged in "active-focused". The two flags vary with the index so that the tiles
            // differ.
            room.putRemote({QStringLiteral("u%1").arg(index + 2), QString::fromUtf8(names[index]), index == 0,
                            index % 2 == 1, camera});
        }
    });
    auto* calls = new TalkCalls(environment);
    // The same id as the room's local participant and the "gallery" entries in the recording's
    // lists, which is how this user is recognised in them.
    calls->userId = QStringLiteral("gallery");
    calls->client = data.client();
    // The call arrives ringing in every state; "ringing" stops here, and the others go on to
    // answer it.
    calls->receiveIncoming(Components::Schemas::TalkCall::fromJson(QJsonDocument::fromJson(call("ringing")).object()));
    if (state == QStringLiteral("ended")) {
        // The moment the service ends the call by its limit, before the
        // main window closes the screen: the reason in the status line.
        calls->answer();
        // The reason is slipped in before mediaEpoch, turning "status":"ended","mediaEpoch":1 into
        // "status":"ended","endReason":"limit","mediaEpoch":1. It relies on that key standing once
        // in the JSON.
        calls->handleCallUpdate(Components::Schemas::TalkCall::fromJson(
            QJsonDocument::fromJson(QByteArray(call("ended")).replace("\"mediaEpoch\"", "\"endReason\":\"limit\",\"mediaEpoch\""))
                .object()));
    } else if (state != QStringLiteral("ringing")) {
        calls->answer();
    }
    auto* screen = new TalkCallScreen(*calls, data);
    // The screen refers to the calls object, so that object is made first and then becomes its
    // child. It is deleted after the screen's own destructor has run.
    calls->setParent(screen);
    if (state == QStringLiteral("devices"))
        screen->setPanel(TalkCallScreen::CallPanel::devices);
    if (focused) {
        // Once the room has brought the person in.
        QObject::connect(calls, &TalkCalls::changed, screen, [calls, screen] {
            const QString person = QStringLiteral("u3");
            const bool present = std::any_of(calls->tiles().cbegin(), calls->tiles().cend(),
                                             [&](const TalkCalls::Tile& tile) { return tile.id == person; });
            // The focus call is a toggle and the signal can come many times. Without the
            // comparison a second change would take the focus away again.
            if (present && screen->focusedPerson() != person)
                screen->toggleFocus(person, false);
        });
    }
    return screen;
}

// A camera that starts at once and shows a drawn picture, or whose part
// stays loading.
class GalleryCamera final : public TalkCameraCapture {
public:
    // The flag is fixed at construction, so a camera made as loading reports preparing() for its
    // whole life.
    explicit GalleryCamera(bool loading = false) : loading_(loading) {}
    bool preparing() const override { return loading_; }
    void start() override
    {
        // The one frame is sent right after the signal, to the sink known at that moment. A sink
        // set later stays empty until start() is called again.
        Q_EMIT started(true);
        if (preview_)
            preview_->showVideoFrame(cameraPicture(QColor(200, 210, 190), QColor(90, 110, 80)));
    }
    // Taking a photo and recording do nothing and send no signal, so nothing is ever captured from
    // this camera.
    void takePhoto() override {}
    void startRecording() override {}
    void stopRecording() override {}
    void stop() override {}
    void setPreview(RoomVideoSink* sink) override { preview_ = sink; }

private:
    bool loading_;
    RoomVideoSink* preview_ = nullptr;
};

// The camera sheet: showing the camera, while its module loads, without the
// room module, and with the camera refused.
QWidget* cameraSheet(GalleryWorkspace&, const QString& state)
{
    static ScriptedCallMediaAccess media;
    // Written on each call, because the static object would otherwise carry a refusal from
    // "denied" over to the next sheet.
    media.cameraGranted = state != QStringLiteral("denied");
    std::unique_ptr<TalkCameraCapture> capture;
    if (state == QStringLiteral("unavailable"))
        capture = std::make_unique<ModuleCameraCapture>(nullptr);
    else
        capture = std::make_unique<GalleryCamera>(state == QStringLiteral("waiting"));
    return new TalkCameraSheet({}, nullptr, std::move(capture), &media);
}

QWidget* recordings(GalleryWorkspace& workspace, const QString& state)
{
    GalleryService& service = workspace.service();
    // The thread in this path must be the one passed to the list below, or the prepared answer
    // would not match its request.
    const QString list = QStringLiteral("GET /api/v1/talk/threads/t1/recordings");
    if (state == QStringLiteral("error")) {
        service.answer(list, 500, R"({"error":{"code":"oops","message":"down"}})");
    } else if (state == QStringLiteral("empty")) {
        service.answer(list, 200, R"({"items":[],"transcribe":true})");
    } else {
        // Three recordings cover different rows: a completed one with transcript and summary, an
        // active one that "gallery" has not consented to, and a failed one of size 0.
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

// The state strings must match the comparisons in the builders. "active-1", "preview" and "listed"
// are compared nowhere: they take the fallback branch, and so would a misspelt name.
const bool registered = [] {
    Gallery::add({QStringLiteral("talk-call"),
                  {QStringLiteral("ringing"), QStringLiteral("active-1"), QStringLiteral("active-2"),
                   QStringLiteral("active-6"), QStringLiteral("active-focused"), QStringLiteral("active-video"),
                   QStringLiteral("devices"), QStringLiteral("ended")},
                  QSize(720, 640), &callScreen});
    Gallery::add({QStringLiteral("talk-camera"),
                  {QStringLiteral("preview"), QStringLiteral("waiting"), QStringLiteral("unavailable"),
                   QStringLiteral("denied")},
                  QSize(560, 440), &cameraSheet});
    Gallery::add({QStringLiteral("talk-recordings"),
                  {QStringLiteral("listed"), QStringLiteral("empty"), QStringLiteral("error")}, QSize(420, 640),
                  &recordings});
    return true;
}();

}  // namespace call_screens
