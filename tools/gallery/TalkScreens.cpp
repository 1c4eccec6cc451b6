/*
 * Adds the chat list and the person picker to the gallery. Both follow the same path: the state's
 * name selects the JSON to register with the workspace's service, and the widget is built
 * afterwards and reads it through the usual client. The threads are assembled from one helper that
 * fills the common fields, to which each row adds what makes it different.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/talk/TalkListView.h"
#include "DozudOru/talk/TalkPersonPicker.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "api/records/FamilyCircle.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace talk_screens {

// Both results are string literals, so the pointer stays valid for good. They have the same keys
// and the same limits; just the switches differ.
const char* config(bool chats)
{
    return chats ? R"({"chats":true,"calls":true,"video":true,"direct":true,"files":true,"voice":true,"toItem":true,
                      "fileMaxMb":20,"callMaxParticipants":8,"callMaxMinutes":60})"
                 : R"({"chats":false,"calls":false,"video":false,"direct":false,"files":false,"voice":false,
                      "toItem":false,"fileMaxMb":20,"callMaxParticipants":8,"callMaxMinutes":60})";
}

// Fills the fields that all rows share. The read position follows from the unread count against a
// last message numbered 40: with 3 unread, readSeq is 37.
QJsonObject thread(const QString& id, const char* kind, const QString& title, qint64 unread,
                   const QString& lastText = {}, const QString& author = QStringLiteral("u2"))
{
    QJsonObject made{{"id", id},
                     {"kind", kind},
                     {"title", title},
                     {"members", QJsonArray{QJsonObject{{"id", "gallery"}, {"name", "Me"}},
                                            QJsonObject{{"id", "u2"}, {"name", "Aigerim"}}}},
                     {"lastSeq", 40},
                     {"readSeq", 40 - unread},
                     {"unread", unread},
                     {"muted", false},
                     {"canWrite", true},
                     {"canCall", true},
                     {"updatedAt", QDateTime::currentDateTimeUtc().addSecs(-3600).toString(Qt::ISODate)}};
    // Without a text, the key lastMessage is left out altogether instead of being sent empty,
    // which gives a chat where nothing was written yet.
    if (!lastText.isEmpty()) {
        made.insert("lastMessage", QJsonObject{{"id", id + "-m"},
                                               {"threadId", id},
                                               {"seq", 40},
                                               {"authorId", author},
                                               {"authorName", "Aigerim"},
                                               {"text", lastText},
                                               {"createdAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
    }
    return made;
}

// One page with a row for each look: two pinned chats, a direct chat with an avatar, a space, a
// muted group with a long title and a three-digit count, and a chat without a last message.
QByteArray page()
{
    QJsonObject saved = thread("t0", "direct", "Saved", 0, "Passport numbers for the visa");
    saved.insert("saved", true);
    // The pinned rows come first and in the order of their pin numbers, 1 and then 2.
    saved.insert("pin", 1);
    QJsonObject family = thread("t1", "circle", "Family", 3, "Who takes the kids on Saturday?");
    family.insert("circleId", "c1");
    family.insert("pin", 2);
    QJsonObject direct = thread("t2", "direct", "Aigerim", 1, "See you at six");
    direct.insert("peer", QJsonObject{{"id", "u2"},
                                      {"name", "Aigerim"},
                                      {"avatar", QJsonObject{{"v", 1},
                                                             {"style", "human"},
                                                             {"age", "adult"},
                                                             {"hair", "long"},
                                                             {"accessory", "none"},
                                                             {"skin", "#E0AC69"},
                                                             {"hairColor", "#2B1B12"},
                                                             {"top", "#3F7CAC"}}}});
    // The last argument makes "gallery", the user's own id, the author of the last message; the
    // other rows keep the default "u2".
    QJsonObject island = thread("t3", "space", "Summer house", 0, "The roof is fixed", "gallery");
    island.insert("spaceId", "s4");
    QJsonObject muted = thread("t4", "group", "Neighbours of the building on Abai avenue", 120,
                               "Water will be off tomorrow from 10 to 14");
    muted.insert("muted", true);
    QJsonObject quiet = thread("t5", "group", "Book club", 0);
    const QJsonArray items{saved, family, direct, island, muted, quiet};
    // The cursor tells the client that the list goes on after these six rows.
    return QJsonDocument(QJsonObject{{"items", items}, {"nextCursor", "more"}}).toJson(QJsonDocument::Compact);
}

// Has to run before the list view is built. With chats off, no threads answer is registered, as
// the config already says that there is nothing to list. The last branch serves both "loaded" and
// "pixel", which differ in appearance and not in data.
void answerList(GalleryService& service, const QString& state)
{
    const QString configPath = QStringLiteral("GET /api/v1/talk/config");
    const QString threads = QStringLiteral("GET /api/v1/talk/threads");
    if (state == QStringLiteral("off")) {
        service.answer(configPath, 200, config(false));
    } else if (state == QStringLiteral("empty")) {
        service.answer(configPath, 200, config(true));
        service.answer(threads, 200, R"({"items":[]})");
    } else {
        service.answer(configPath, 200, config(true));
        service.answer(threads, 200, page());
    }
}

// Gives the member an active status; fields not named here keep their defaults.
FamilyCircleMember member(const QString& id, const QString& name)
{
    FamilyCircleMember made;
    made.userId = id;
    made.name = name;
    made.status = QStringLiteral("active");
    return made;
}

const bool registered = [] {
    // "pixel": the loaded list while the pixel world is on.
    Gallery::add({QStringLiteral("talk-list"),
                  {QStringLiteral("loaded"), QStringLiteral("pixel"), QStringLiteral("empty"), QStringLiteral("off")},
                  QSize(420, 760),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // Set in every state, also to false: the setting is static, so the pixel
                      // look would otherwise carry over from one state to the next. It comes
                      // before the view so that the view is built under the right look.
                      PixelWorldSetting::setEnabled(state == QStringLiteral("pixel"));
                      answerList(workspace.service(), state);
                      return new TalkListView(workspace.data());
                  }});
    Gallery::add({QStringLiteral("talk-person-picker"), {QStringLiteral("people"), QStringLiteral("nobody")},
                  QSize(420, 560),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      FamilyCircle circle;
                      circle.id = QStringLiteral("c1");
                      circle.kind = QStringLiteral("family");
                      circle.name = QStringLiteral("Family");
                      circle.ownerId = QStringLiteral("gallery");
                      // In the state "nobody" the circle itself is still sent, with an empty
                      // member list, so the picker meets a circle without people and not a missing
                      // one.
                      if (state == QStringLiteral("people"))
                          circle.members = {member("u2", "Aigerim"), member("u3", "Данияр"), member("u4", "Grandma")};
                      QJsonArray circles;
                      // Serialised by the record type itself, so the answer keeps the shape that
                      // the type defines.
                      circles.append(circle.toJson());
                      workspace.service().answerItems(QStringLiteral("GET /api/v1/circles"), circles);
                      // The id "gallery" is the circle's owner and is not among the members listed
                      // above.
                      return new TalkPersonPicker(workspace.data().client(), QStringLiteral("gallery"), {});
                  }});
    return true;
}();

}  // namespace talk_screens
