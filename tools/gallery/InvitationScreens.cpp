/*
 * Registers the gallery screens for inviting people, answering invitations, guests at an event and
 * merging accounts. Each builder sets canned replies on the workspace's service, creates the
 * widget and, for states that lie behind a button, starts the action itself. Replies must
 * therefore be set before the widget is made or driven. Four of the builders first pass their
 * state through withWorld(), which switches a shared setting and returns the state to build. Ids
 * tie the fixtures together: circle "k1" owns the spaces, and event "ev9" appears both in the
 * guests page and in the request paths.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/guests/AcceptInviteSheet.h"
#include "DozudOru/guests/AccountMergeView.h"
#include "DozudOru/guests/EventGuestsSection.h"
#include "DozudOru/guests/EventInviteSheet.h"
#include "DozudOru/guests/GuestEventView.h"
#include "DozudOru/guests/InviteSheet.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "api/records/Item.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace invitation_screens {

// The state "world" shows a screen with the pixel world on, as "world" of
// its first state otherwise.
QString withWorld(const QString& state, const QString& plain)
{
    // Set both ways on each call, so a "world" screen does not leave the pixel world on for the
    // next screen that comes through here. The builders call this before creating any widget.
    // Those that skip it take the setting as they find it.
    PixelWorldSetting::setEnabled(state == QLatin1String("world"));
    return state == QLatin1String("world") ? plain : state;
}

// Dates count from now, so an invitation made with inDays(7) has a week left whenever the gallery
// is run. A fixed date would expire one day and change what the screen shows.
QString inDays(int days)
{
    return ZazorClient::encodeDate(QDateTime::currentDateTimeUtc().addDays(days));
}

// Its id is the "k1" in the invite paths below. The one caller passes the current user as owner,
// so the sheet is seen through the owner's eyes.
FamilyCircle family(const QString& owner)
{
    FamilyCircle circle;
    circle.id = QStringLiteral("k1");
    circle.name = QStringLiteral("Family");
    circle.ownerId = owner;
    return circle;
}

// The scope is the one thing that sets these spaces apart in kind: "inherit" for the first two the
// sheet gets, "subset" for the third.
Space island(const QString& id, const QString& name, const QString& scope)
{
    Space space;
    space.id = id;
    space.name = name;
    space.owner.kind = QStringLiteral("circle");
    space.owner.id = QStringLiteral("k1");
    space.encMode = QStringLiteral("standard");
    space.memberScope = scope;
    return space;
}

QByteArray invites(int count)
{
    QJsonArray list;
    const char* roles[] = {"member", "child", "viewer", "admin"};
    // Roles go round by i % 4 and each invite expires a day before the previous one. With a count
    // of 3 that is member in 7 days, child in 6 and viewer in 5; admin takes a count of 4. From
    // the ninth invite on, the date would lie in the past. A count of 0 gives an empty array.
    for (int i = 0; i < count; ++i) {
        QJsonObject invite{{"id", QStringLiteral("i%1").arg(i)}, {"circleId", "k1"}, {"role", roles[i % 4]},
                           {"expiresAt", inDays(7 - i)}};
        // Only the first invite is tied to a space, "s1", so a list shows both sorts.
        if (i == 0)
            invite["spaceId"] = "s1";
        list.append(invite);
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

// The circle invitation sheet: choosing, for one person, created, and with a
// list that failed to load.
QWidget* inviteSheet(GalleryWorkspace& workspace, const QString& shown)
{
    const QString state = withWorld(shown, QStringLiteral("choosing"));
    GalleryService& service = workspace.service();
    // The three outcomes of the list: an error, three invites when choosing, one when created, and
    // none for a person. "world" has already become "choosing" here, so it shows three as well.
    if (state == QLatin1String("failedList"))
        service.answer(QStringLiteral("GET /api/v1/circles/k1/invites"), 500, R"({"error":{"code":"x","message":"x"}})");
    else
        service.answer(QStringLiteral("GET /api/v1/circles/k1/invites"), 200,
                       invites(state == QLatin1String("choosing") ? 3 : state == QLatin1String("created") ? 1 : 0));
    // The raw string stops right after the opening quote of the date, and the next one starts with
    // the closing quote. Keep both when changing the text, or the reply is no longer valid JSON.
    service.answer(QStringLiteral("POST /api/v1/circles/k1/invites"), 200,
                   R"({"invite":{"id":"i9","circleId":"k1","role":"member","expiresAt":")" + inDays(7).toUtf8() +
                       R"("},"url":"https://zazor.app/invite/Qm7_x2Lp-Family"})");
    AppData& data = workspace.data();
    const QList<Space> spaces{island(QStringLiteral("s1"), QStringLiteral("Home"), QStringLiteral("inherit")),
                              island(QStringLiteral("s2"), QStringLiteral("Dacha"), QStringLiteral("inherit")),
                              island(QStringLiteral("s3"), QStringLiteral("Gifts (secret)"), QStringLiteral("subset"))};
    // Stays empty in every state but "person"; an empty optional is the general invitation.
    std::optional<Person> person;
    if (state == QLatin1String("person")) {
        person = Person();
        person->id = QStringLiteral("p1");
        person->kind = PersonKind::child;
        person->name = QStringLiteral("Alikhan");
    }
    // The list of spaces is captured by value, because the sheet can call the lambda after this
    // function has returned and its locals are gone. The data is passed by address and must
    // outlive the sheet.
    auto* sheet =
        new InviteSheet(data.client(), family(data.userId()), person, data.userId(), [spaces] { return spaces; }, &data);
    // Starts the creation as the button would, through the sheet's own tasks. The POST reply above
    // must already be there.
    if (state == QLatin1String("created"))
        sheet->tasks().start(QString(), [sheet](TaskGuard) { return sheet->create(); });
    return NativeLayout::sheetFrame(sheet);
}

// Accepting a circle invitation: the code entry, a preview and a spent one.
QWidget* acceptSheet(GalleryWorkspace& workspace, const QString& shown)
{
    const QString state = withWorld(shown, QStringLiteral("preview"));
    const bool valid = state != QLatin1String("spent");
    // The token in the path is the one handed to the sheet below; the two must match. The flag is
    // spliced in without quotes, as a JSON boolean: "spent" gives false, the other states true.
    workspace.service().answer(QStringLiteral("GET /api/v1/invites/Qm7_x2Lp"), 200,
                               R"({"circleName":"Family","circleKind":"family","role":"child","invitedByName":"Dana",)"
                               R"("personName":"Alikhan","personKind":"child","expiresAt":")" + inDays(6).toUtf8() +
                                   R"(","valid":)" + (valid ? "true" : "false") + R"(,"spaceId":"s1","spaceName":"Home"})");
    AppData& data = workspace.data();
    // Without a token the sheet begins at the code entry. The reply above is set all the same.
    const std::optional<QString> token =
        state == QLatin1String("entry") ? std::nullopt : std::optional<QString>(QStringLiteral("Qm7_x2Lp"));
    return NativeLayout::sheetFrame(new AcceptInviteSheet(data.client(), token, {}, &data));
}

// The event invitation: ready with everything, and a closed link.
QWidget* eventInvite(GalleryWorkspace& workspace, const QString& shown)
{
    const QString state = withWorld(shown, QStringLiteral("ready"));
    workspace.service().answer(QStringLiteral("GET /api/v1/event-invites/ev1"), 200,
                               R"({"title":"Nauryz picnic by the river","at":")" + inDays(3).toUtf8() +
                                   R"(","hostName":"Dana","going":4})");
    AppData& data = workspace.data();
    // "closed" has no reply in this builder, since the one above is for ev1, and that is how the
    // closed link comes about.
    const QString token = state == QLatin1String("gone") ? QStringLiteral("closed") : QStringLiteral("ev1");
    // 620 and 600 repeat the size this screen is registered with, so change them together.
    return NativeLayout::sheetFrame(
        new EventInviteSheet([&data] { return data.client(); }, data, token, {}), 620, 600);
}

// Builds the reply for both sides of the event. The flag decides who the host is: a guest sees the
// foreign id "host", while the host's own view carries the viewer's id there. The item goes
// through its own toJson(), so its fields follow the record.
QByteArray guestsPage(const QString& me, bool viewerIsGuest)
{
    Item item;
    item.id = QStringLiteral("ev9");
    item.spaceId = QStringLiteral("s1");
    item.type = ItemType::event;
    item.title = QStringLiteral("Nauryz picnic by the river");
    item.notes = QStringLiteral("Bring something warm, it gets windy in the evening.");
    item.startAt = QDateTime::currentDateTimeUtc().addDays(3);
    // Reads startAt, so it has to come after the line that sets it. 3 * 3600 seconds make the
    // event three hours long.
    item.dueAt = item.startAt->addSecs(3 * 3600);
    // The steps cover the cases of who brings what: the viewer, another guest (g2, who has
    // declined), and two with nobody named, one of them with its flag set.
    item.steps = QList<ItemStep>{ItemStep{QStringLiteral("st1"), QStringLiteral("Bring the samovar"), false, {}, me},
                                 ItemStep{QStringLiteral("st2"), QStringLiteral("Buy baursaks"), false, {}, QStringLiteral("g2")},
                                 ItemStep{QStringLiteral("st3"), QStringLiteral("Book the place"), true, {}, std::nullopt},
                                 ItemStep{QStringLiteral("st4"), QStringLiteral("Take a ball"), false, {}, std::nullopt}};
    item.createdBy = QStringLiteral("host");
    item.createdAt = item.updatedAt = QDateTime::currentDateTimeUtc().addDays(-2);
    item.version = 1;
    // The guests cover three statuses, and two of them, the viewer and g4, come without a name,
    // which the list has to cope with.
    QJsonObject page{{"item", item.toJson()},
                     {"host", QJsonObject{{"userId", viewerIsGuest ? "host" : me}, {"name", "Dana"}}},
                     {"guests", QJsonArray{QJsonObject{{"userId", me}, {"status", "going"}},
                                           QJsonObject{{"userId", "g2"}, {"name", "Aida"}, {"status", "declined"}},
                                           QJsonObject{{"userId", "g3"}, {"name", "Timur"}, {"status", "invited"}},
                                           QJsonObject{{"userId", "g4"}, {"status", "going"}}}},
                     {"viewerIsGuest", viewerIsGuest},
                     {"inviteOpen", true},
                     {"inviteExpiresAt", inDays(5)}};
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

// The guest event page, and its offline state.
QWidget* guestEvent(GalleryWorkspace& workspace, const QString& shown)
{
    const QString state = withWorld(shown, QStringLiteral("guest"));
    AppData& data = workspace.data();
    // "offline" gets no reply, and that is all that makes it offline. "world" was turned into
    // "guest" above and so has the page.
    if (state == QLatin1String("guest"))
        workspace.service().answer(QStringLiteral("GET /api/v1/items/ev9/guests"), 200, guestsPage(data.userId(), true));
    return new GuestEventView(nullptr, data, QStringLiteral("ev9"), std::nullopt);
}

// The host's guests section of an event's card, with a link made.
QWidget* eventGuests(GalleryWorkspace& workspace, const QString& state)
{
    AppData& data = workspace.data();
    // The viewer is the host here, so the flag is false; guestEvent() asks for the same path with
    // true.
    workspace.service().answer(QStringLiteral("GET /api/v1/items/ev9/guests"), 200, guestsPage(data.userId(), false));
    workspace.service().answer(QStringLiteral("POST /api/v1/items/ev9/invite"), 200,
                               R"({"url":"https://zazor.app/e/Ev_93xK","expiresAt":")" + inDays(5).toUtf8() + "\"}");
    auto* card = new QWidget;
    auto* layout = new QVBoxLayout(card);
    auto* section = new EventGuestsSection(QStringLiteral("ev9"), data.client(), &data.router(), data.userId());
    // Makes the section a child of the card, so the card owns it. The stretch below keeps it at
    // the top.
    layout->addWidget(section);
    layout->addStretch(1);
    // Comes after both replies are set, so that whatever the section requests once active finds
    // them.
    section->setActive(true);
    if (state == QLatin1String("link")) {
        // The fixture answers at once: the link is made, then copied.
        section->createLink();
        section->copyLink();
    }
    return card;
}

// The account merge: the code issued, a preview with overlaps, a running
// and a finished transfer.
QWidget* accountMerge(GalleryWorkspace& workspace, const QString& state)
{
    GalleryService& service = workspace.service();
    const QByteArray preview =
        R"({"id":"p1","proof":"x","expiresAt":"x","primary":{"id":"a","email":"dana@example.kz"},)"
        R"("source":{"id":"b","email":"dana.work@example.kz"},"counts":{"items":120,"spaces":4},)"
        R"("conflicts":["merge_collision_TelegramLink","merge_collision_UserAiKey"],"replacements":{}})";
    // The JSON literal null, sent as text: no transfer is under way. It stays so for "code" and
    // "preview"; the other two states replace it, and need no further step once the view exists.
    QByteArray current = "null";
    if (state == QLatin1String("running"))
        current = R"({"id":"m1","state":"running","phase":"moving","moved":42})";
    if (state == QLatin1String("complete"))
        current = R"({"id":"m1","state":"complete","phase":"done","moved":124})";
    // One endpoint answers every action, told apart by the body's action.
    service.answerWhenBodyHas(QStringLiteral("POST /api/v1/account/merge"), R"("action":"current")", 200, current);
    service.answerWhenBodyHas(QStringLiteral("POST /api/v1/account/merge"), R"("action":"preview")", 200, preview);
    service.answerWhenBodyHas(QStringLiteral("POST /api/v1/account/merge"), R"("action":"grant")", 200,
                              R"({"code":"mrg_7Hq2-Lx9pW4zR8tY1uN6vB3cM5kJ0dF","email":"dana@example.kz","expiresAt":"x"})");
    // Names no action, so it serves requests other than the three above.
    service.answer(QStringLiteral("POST /api/v1/account/merge"), 200, R"({"aliases":[]})");
    AppData& data = workspace.data();
    auto* view = new AccountMergeView(nullptr, data);
    // Requests the code as soon as the view exists. The lambdas copy the pointer to the view, not
    // the local variable by reference, since the task may go on after this function has returned.
    if (state == QLatin1String("code"))
        view->tasks().start(QString(), [view](TaskGuard) { return view->perform([view] { return view->requestGrant(); }); });
    if (state == QLatin1String("preview")) {
        // The field is filled before the preview is requested. Its content does not affect the
        // reply, which is chosen by the action alone.
        view->codeField()->setText(QString(53, QLatin1Char('x')));
        view->tasks().start(QString(), [view](TaskGuard) { return view->perform([view] { return view->requestPreview(); }); });
    }
    return view;
}

// Runs during static initialisation and hands over function pointers, so no widget is made here.
// The state names must match the strings the builders compare with: an unknown one raises no error
// and falls through to a builder's default case.
const bool registered = [] {
    Gallery::add({QStringLiteral("invite-sheet"),
                  {QStringLiteral("choosing"), QStringLiteral("person"), QStringLiteral("created"), QStringLiteral("failedList"),
                   QStringLiteral("world")},
                  QSize(620, 900), inviteSheet});
    Gallery::add({QStringLiteral("accept-invite"), {QStringLiteral("entry"), QStringLiteral("preview"), QStringLiteral("spent"), QStringLiteral("world")},
                  QSize(620, 600), acceptSheet});
    Gallery::add({QStringLiteral("event-invite"), {QStringLiteral("ready"), QStringLiteral("gone"), QStringLiteral("world")}, QSize(620, 600),
                  eventInvite});
    Gallery::add({QStringLiteral("guest-event"), {QStringLiteral("guest"), QStringLiteral("offline"), QStringLiteral("world")}, QSize(760, 900),
                  guestEvent});
    Gallery::add({QStringLiteral("event-guests"), {QStringLiteral("page"), QStringLiteral("link")}, QSize(560, 560), eventGuests});
    Gallery::add({QStringLiteral("account-merge"),
                  {QStringLiteral("code"), QStringLiteral("preview"), QStringLiteral("running"), QStringLiteral("complete")},
                  QSize(760, 820), accountMerge});
    return true;
}();

}  // namespace invitation_screens
