/*
 * Adds three chat screens to the gallery while static objects are initialised: the info sheet, the
 * picture gallery and the pending bubble. Each factory receives a workspace and the name of a
 * state, and returns a new widget. The info sheet is driven by canned HTTP answers set on the
 * workspace's service, the picture gallery by the file cache, and the bubble by draft items built
 * in place. States that lie beyond the first load, such as an opened member page or a copied link,
 * are reached by handlers on the model's changed signal, which act once the data is there.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/talk/info/InviteLinkRow.h"
#include "DozudOru/talk/info/TalkInfoSheet.h"
#include "DozudOru/talk/media/TalkFileCache.h"
#include "DozudOru/talk/media/TalkGalleryView.h"
#include "DozudOru/talk/media/TalkPendingBubble.h"
#include "l10n/generated/Talk.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

namespace talk_info_screens {

// Builds the thread answer from one JSON template. With manager true, the user "gallery" is
// ownerId, has the role "owner" and canManage is true; with false, ownerId is "u2" and "gallery"
// is a plain member. The member u5 has no entry in memberSettings, so the sheet also meets a
// person without settings.
QByteArray chat(bool manager)
{
    // A complete JSON object, so %4 stands without quotes in the template, as does the boolean %2,
    // while %1 and %3 are strings and are quoted there.
    const QString rights = QStringLiteral(R"({"write":true,"files":true,"voice":true,"calls":true,"video":true,
        "invite":false,"ai":true,"record":false})");
    // All four values go into a single arg() call, which replaces them in one pass; text that was
    // put in is not searched again for place markers. %4 occurs five times and is filled in each
    // of them.
    return QStringLiteral(R"({"id":"t1","kind":"circle","title":"Family","ownerId":"%1","canManage":%2,
        "canInvite":true,"inviteExpiresAt":"2026-12-24T18:30:00Z","memberLimit":10,
        "members":[{"id":"gallery","name":"Me"},{"id":"u2","name":"Aigerim"},{"id":"u3","name":"Данияр"},
                   {"id":"u4","name":"Grandma"},{"id":"u5","name":"Timur"}],
        "memberSettings":[{"userId":"gallery","role":"%3","guest":false,"excluded":false,"permissions":%4},
                          {"userId":"u2","role":"admin","guest":false,"excluded":false,"permissions":%4},
                          {"userId":"u3","role":"member","guest":true,"excluded":false,"permissions":%4},
                          {"userId":"u4","role":"member","guest":false,"excluded":false,"permissions":%4}],
        "defaultPermissions":%4,"lastSeq":0,"readSeq":0,"unread":0,"muted":false,"canWrite":true,
        "canCall":true,"updatedAt":"2026-12-17T10:00:00Z"})")
        .arg(manager ? "gallery" : "u2", manager ? "true" : "false", manager ? "owner" : "member", rights)
        .toUtf8();
}

// Paints a sky and a hill, 960 by 640. It serves both as the cached gallery picture and as the
// source of the photo thumbnail.
QImage landscape()
{
    // The pixels of a new QImage are uninitialised, so the gradient fill has to cover the whole
    // rectangle before anything else is drawn.
    QImage image(960, 640, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 640);
    sky.setColorAt(0, QColor(0x6f, 0xa8, 0xdc));
    sky.setColorAt(1, QColor(0xf6, 0xd6, 0x9a));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0x3c, 0x6e, 0x47));
    painter.setPen(Qt::NoPen);
    // The centre lies below the bottom edge, so just the cap of the ellipse shows: its top is at y
    // = 760 - 320 = 440, and the image ends at 640.
    painter.drawEllipse(QPoint(300, 760), 560, 320);
    return image;
}

// Describes an image file by its id alone: "p2" becomes "p2.jpg". The fields not set here keep
// their defaults, and no pixels are attached; those have to come from the cache or the client.
Components::Schemas::TalkFile picture(const QString& id)
{
    Components::Schemas::TalkFile file;
    file.id = id;
    file.name = id + QStringLiteral(".jpg");
    file.mime = QStringLiteral("image/jpeg");
    file.kind = Components::Schemas::AttachmentKind::image;
    return file;
}

// The lambda is called on the spot, so the screens are added as a side effect of initialising this
// constant. The value true has no meaning of its own.
const bool registered = [] {
    // "linkCopied": a link made and just copied.
    Gallery::add({QStringLiteral("talk-info"),
                  {QStringLiteral("owner"), QStringLiteral("member"), QStringLiteral("failed"),
                   QStringLiteral("linkCopied"), QStringLiteral("allMembers"), QStringLiteral("memberPage"),
                   QStringLiteral("memberFailed")},
                  QSize(460, 760),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // The answer is in place before the sheet is constructed, so a request made
                      // as early as its constructor already finds it.
                      const QString path = QStringLiteral("GET /api/v1/talk/threads/t1");
                      // Of the states that load, "member" alone gets the chat of a plain member.
                      // The link and member page states need the manager's chat, because they act
                      // as the owner.
                      if (state == QStringLiteral("failed"))
                          workspace.service().answer(path, 500, R"({"error":{"code":"x","message":"x"}})");
                      else
                          workspace.service().answer(path, 200, chat(state != QStringLiteral("member")));
                      // Created without a parent; the caller receives it and takes over from
                      // there.
                      auto* sheet = new TalkInfoSheet(workspace.data(), QStringLiteral("t1"));
                      // The page of all five members, and the owner's editor of a member.
                      // A member's editor whose change the service did not take.
                      if (state == QStringLiteral("allMembers") || state == QStringLiteral("memberPage")
                          || state == QStringLiteral("memberFailed")) {
                          // The sheet is also the context object, so the connection ends with it.
                          // The state is captured by value because the reference is good only for
                          // the duration of the factory call.
                          QObject::connect(&sheet->model(), &TalkInfoModel::changed, sheet, [sheet, state] {
                              // The signal can come more than once. Nothing happens until the
                              // thread has loaded, and nothing more once a page is open; otherwise
                              // a later change would open the page again and repeat the edit.
                              if (!sheet->model().thread() || sheet->allMembersOpen() || sheet->openMemberId())
                                  return;
                              if (state == QStringLiteral("allMembers")) {
                                  sheet->openAllMembers(true);
                                  return;
                              }
                              // u4 is an ordinary member with an entry of her own in
                              // memberSettings, so the editor has rights to show.
                              sheet->openMember(QStringLiteral("u4"));
                              if (state == QStringLiteral("memberFailed"))
                                  sheet->model().setMemberRight(TalkRight::files, false, QStringLiteral("u4"));
                          });
                      }
                      if (state == QStringLiteral("linkCopied")) {
                          // Set before the handler below is connected, since that handler is what
                          // sends the POST. The expiry equals inviteExpiresAt in the chat.
                          workspace.service().answer(QStringLiteral("POST /api/v1/talk/threads/t1/invite"), 200,
                                                     R"({"token":"Fm7Q2x9KpLw4Rt8VnB3c","expiresAt":"2026-12-24T18:30:00Z"})");
                          // Works in steps over several signals: with a thread but no link, it
                          // asks for one; with a link and a row to show it, it copies. The busy()
                          // check keeps a signal that arrives during the request from asking
                          // twice, and copied() keeps the copy from being repeated.
                          QObject::connect(&sheet->model(), &TalkInfoModel::changed, sheet, [sheet] {
                              if (sheet->model().thread() && !sheet->model().link() && !sheet->model().busy())
                                  sheet->model().createLink();
                              // The row is looked up on each signal rather than once, because it
                              // need not exist yet when the first ones arrive.
                              if (auto* row = sheet->findChild<InviteLinkRow*>(); row && sheet->model().link() &&
                                                                                  !row->copied())
                                  row->copy();
                          });
                      }
                      return sheet;
                  }});
    // "single": one picture, whose top bar shows no position.
    Gallery::add({QStringLiteral("talk-gallery"), {QStringLiteral("picture"), QStringLiteral("single"), QStringLiteral("failed")},
                  QSize(720, 560),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      const bool shown = state != QStringLiteral("failed");
                      // The cache is static and so shared between states. The failed state uses
                      // another id, or it could find the picture that an earlier state stored.
                      if (shown)
                          TalkFileCache::store(landscape(), QStringLiteral("gallery-p1"));
                      const QString id = shown ? QStringLiteral("gallery-p1") : QStringLiteral("gallery-missing");
                      QList<TalkGalleryRules::Item> items{{QStringLiteral("m1"), picture(id)}};
                      // A second item gives the view a position to show, as in "1 of 2". It is
                      // present in the failed state too.
                      if (state != QStringLiteral("single"))
                          items.append({QStringLiteral("m2"), picture("p2")});
                      // Index 0 opens the view on m1, the item whose picture was stored above.
                      return new TalkGalleryView(TalkGalleryRequest(std::move(items), 0), workspace.data().client());
                  }});
    Gallery::add({QStringLiteral("talk-pending"), {QStringLiteral("sending"), QStringLiteral("failed")}, QSize(460, 420),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      auto photo = std::make_shared<TalkDraftItem>(QStringLiteral("photo.jpg"), QStringLiteral("image/jpeg"),
                                                                   TalkDraftItem::Kind::image);
                      // Keeping the aspect ratio, 960 by 640 fits into the square as 320 by 213.
                      photo->setThumbnail(landscape().scaled(320, 320, Qt::KeepAspectRatio));
                      // Each of the three items is put in a different phase, so one bubble shows
                      // uploading, preparing and a finished or failed file side by side.
                      photo->setPhase(TalkDraftItem::Phase::uploading(0.4));
                      auto video = std::make_shared<TalkDraftItem>(QStringLiteral("video.mp4"), QStringLiteral("video/mp4"),
                                                                   TalkDraftItem::Kind::video);
                      video->setSeconds(65.4);
                      video->setPhase(TalkDraftItem::Phase::preparing(0.3));
                      auto report = std::make_shared<TalkDraftItem>(QStringLiteral("report.pdf"),
                                                                    QStringLiteral("application/pdf"),
                                                                    TalkDraftItem::Kind::file);
                      report->setSize(482000);
                      // Just the report changes with the state; the photo and the video stay in
                      // progress even when the send has failed.
                      report->setPhase(state == QStringLiteral("failed") ? TalkDraftItem::Phase::failed()
                                                                         : TalkDraftItem::Phase::sent());
                      auto send = std::make_shared<TalkPendingSend>(
                          QStringLiteral("t1"), QStringLiteral("gallery"), QStringLiteral("Photos from the weekend"),
                          std::nullopt, 20, QList{photo, video, report}, workspace.data().client(), &workspace.data());
                      // The failure of the whole send is separate from the failed phase of the
                      // report, and is set before the bubble is built so that it is there from the
                      // start.
                      if (state == QStringLiteral("failed"))
                          send->setFailure(L10n::Talk::uploadNoNetwork());
                      return new TalkPendingBubble(send);
                  }});
    return true;
}();

}  // namespace talk_info_screens
