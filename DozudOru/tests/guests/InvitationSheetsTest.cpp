/*
 * Drives the invitation sheets, the guest's event page, the merge screen and the alert against a
 * scripted service, and checks both what they show and what they send. The usual course is to
 * register answers by method and path, build a screen on the fixture's client and data, drain the
 * event loop with settleAll, and then find widgets by object name, so those names are part of what
 * is tested. Answers have to be registered before the step that asks for them. Where the moment
 * before an answer matters, a gate on the service holds it: set before the request, resolved,
 * reset, and then the loop is drained. The date rules at the end need no service and compare plain
 * strings.
 */
#include "DozudOru/circles/CircleSheet.h"
#include "DozudOru/guests/AccountMergeView.h"
#include "DozudOru/guests/AcceptInviteSheet.h"
#include "DozudOru/guests/EventGuestsSection.h"
#include "DozudOru/guests/EventInviteSheet.h"
#include "DozudOru/guests/GuestEventView.h"
#include "DozudOru/guests/GuestsAlert.h"
#include "DozudOru/guests/GuestsRoute.h"
#include "l10n/engine/SystemDates.h"
#include "DozudOru/guests/InviteSheet.h"
#include "DozudOru/guests/SystemDateText.h"
#include "DozudOru/islands/SheetHero.h"
#include "DozudOru/settings/PersonSheet.h"
#include "DozudOru/world/PixelIslandHero.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/world/ReadyDeviceModel.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/Formatter.h"
#include "l10n/generated/AccountMerge.h"
#include "l10n/generated/Guests.h"
#include "l10n/generated/Invite.h"
#include "l10n/generated/Common.h"
#include "design-system/Theme.h"
#include "l10n/generated/Storage.h"
#include "testing/LanguageScope.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonArray>
#include <QtCore/QScopeGuard>
#include <QtGui/QAccessible>
#include <QtWidgets/QLayout>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtTest/QTest>

namespace invitation_sheets_test {

using namespace app_data_fixture;

// Gives one invitation as a bare JSON object: callers put it in brackets for the list answer or
// under "invite" for the create answer. The id and role are spliced in without escaping, so they
// have to be plain text with no quotes or backslashes. Circle and expiry are fixed, and the expiry
// test repeats the same instant.
QByteArray invite(const char* id, const char* role = "member")
{
    return QByteArray(R"({"id":")") + id + R"(","circleId":"k1","role":")" + role + R"(","expiresAt":"2026-03-01T10:00:00Z"})";
}

// The guests page of the event "it1" as its guest "acc1" sees it.
QByteArray guestsPage(const char* status, const char* takenBy)
{
    // The item is written by its own toJson rather than by hand, so the page has the shape the
    // app's model writes. Only the parts around it, the host and the guests, are spelled out.
    Item item;
    item.id = QStringLiteral("it1");
    // This island id comes back in the guest page's scene, whose first space is expected to be
    // "guest-s9".
    item.spaceId = QStringLiteral("s9");
    item.type = ItemType::event;
    item.title = QStringLiteral("Picnic");
    item.dueAt = QDateTime(QDate(2026, 3, 1), QTime(18, 0), Qt::UTC);
    ItemStep step{QStringLiteral("st1"), QStringLiteral("Bring bread"), false, std::nullopt, std::nullopt};
    // Null leaves the step free for anyone. With "acc1" it belongs to the viewer, and its button
    // then offers to drop it.
    if (takenBy)
        step.takenBy = QString::fromLatin1(takenBy);
    item.steps = QList<ItemStep>{step};
    item.createdBy = QStringLiteral("host");
    item.createdAt = item.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    item.version = 1;
    // Status is spliced in for the viewer alone. Guest g2 comes with no name, which the page has
    // to show as a dash, and the viewer's own row has none either, because it reads "You".
    return R"({"item":)" + QJsonDocument(item.toJson().toObject()).toJson(QJsonDocument::Compact) +
           R"(,"host":{"userId":"host","name":"Dana"},)"
           R"("guests":[{"userId":"acc1","status":")" + QByteArray(status) + R"("},{"userId":"g2","status":"going"}],)"
           R"("viewerIsGuest":true,"inviteOpen":true})";
}

// Adds to the account fixture the helpers the sheets share: a circle, draining the loop, looking
// up what was sent, and closing alerts that would otherwise stay open over a sheet.
class InvitationSheets : public AppDataAccountTest {
protected:
    // The owner "acc1" is also the user id the tests hand to the invite sheet, so that user counts
    // as the owner. The circle lists no members; a test that needs one adds it to a copy.
    FamilyCircle circle()
    {
        FamilyCircle made;
        made.id = QStringLiteral("k1");
        made.name = QStringLiteral("Family");
        made.ownerId = QStringLiteral("acc1");
        return made;
    }
    static void settleAll()
    {
        // One answer can resume a task that posts more events, so a single pass is not enough.
        // Twenty passes are a fixed bound, not a wait for a condition: a longer chain would still
        // be under way afterwards. Deferred deletions need the separate call below, because
        // processEvents outside a running loop leaves them waiting and findChild could still
        // return a replaced row.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        // The rows a rebuild replaced go now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Searches from the newest request back, so after two calls of the same kind the later body is
    // returned. A request without a body and a request never made both give an empty object, so
    // the absence of a key means something only beside a check that finds another key.
    QJsonObject lastBody(const QString& methodAndPath) const
    {
        for (auto it = service.requests.crbegin(); it != service.requests.crend(); ++it) {
            if (ScriptedService::key(*it) == methodAndPath)
                return QJsonDocument::fromJson(it->body.value_or(QByteArray())).object();
        }
        return {};
    }
    // The invitation "Tok_123" into the circle "Family", with its first island.
    void answerInvitation(const char* role)
    {
        // The role is spliced into the preview. The island "s1" stands only in the preview: the
        // answer to accepting is a bare circle, so an island handed over after joining has to have
        // been kept from the check before it.
        service.answer("GET /api/v1/invites/Tok_123", 200,
                       QByteArray(R"({"circleName":"Family","circleKind":"family","role":")") + role +
                           R"(","invitedByName":"Dana","expiresAt":"2026-03-01T10:00:00Z","valid":true,)"
                           R"("spaceId":"s1","spaceName":"Home"})");
        service.answer("POST /api/v1/invites/Tok_123/accept", 200,
                       R"({"id":"k1","name":"Family","kind":"family","ownerId":"u9","members":[],"seatsLimit":6,)"
                       R"("fundBalance":0})");
    }
    static void closeAlerts()
    {
        // A message box with a parent is a window of its own and still a child of the sheet, so it
        // is found through the sheet's top-level window. One without a parent would not be found
        // here. The box is ended by its result, with no button clicked.
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QMessageBox* box : top->findChildren<QMessageBox*>())
                box->done(0);
    }
};

// Takes one invitation through its life: an empty list, creating, copying, the question before
// revoking, and revoking. The list answer is replaced before each change, so a reload finds the
// state the change left behind.
TEST_F(InvitationSheets, CreatingShowsTheCodeOnceAndRevokingItBringsCreateBack)
{
    service.answer("GET /api/v1/circles/k1/invites", 200, "[]");
    // The sheet asks for its list early, so the gate has to be in place before the sheet is built.
    // Otherwise the loading state could be over before it is looked at.
    service.gate = SharedOutcome<bool>();
    InviteSheet sheet(data->client(), circle(), std::nullopt, QStringLiteral("acc1"), [] { return QList<Space>(); }, data.get());
    sheet.show();
    EXPECT_NE(sheet.findChild<QWidget*>(QStringLiteral("invite.active.loading")), nullptr);
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("invite.active.none")), nullptr) << "no empty text before the answer";
    // Resolving lets the held request go on; resetting then lets later requests through without a
    // gate. The loop is drained last, when both are done.
    service.gate->resolve(true);
    service.gate.reset();
    settleAll();
    EXPECT_NE(sheet.findChild<QLabel*>(QStringLiteral("invite.active.none")), nullptr);

    // "child" differs from the role the invite helper uses by default, so finding it in the body
    // shows that the choice was sent.
    sheet.setRole(InviteRole::child);
    // The link ends with a slash, which must not get into the code: the last part "Code_42/" has
    // to be shown as "Code_42".
    service.answer("POST /api/v1/circles/k1/invites", 200,
                   "{\"invite\":" + invite("i1", "child") + ",\"url\":\"https://zazor.app/invite/Code_42/\"}");
    service.answer("GET /api/v1/circles/k1/invites", 200, "[" + invite("i1", "child") + "]");
    sheet.findChild<QPushButton*>(QStringLiteral("invite.create"))->click();
    settleAll();
    const QJsonObject body = lastBody(QStringLiteral("POST /api/v1/circles/k1/invites"));
    EXPECT_EQ(body.value("role").toString(), QStringLiteral("child"));
    // With no island given and none to open, both keys are left out rather than sent as null or as
    // an empty list.
    EXPECT_FALSE(body.contains("spaceId"));
    EXPECT_FALSE(body.contains("openSpaceIds"));
    ASSERT_TRUE(sheet.created().has_value());
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("invite.code"))->text(), QStringLiteral("Code_42"));
    EXPECT_NE(sheet.findChild<QWidget*>(QStringLiteral("invite.qr")), nullptr);
    EXPECT_EQ(sheet.active().size(), 1);
    // The button still exists but is hidden while the new code stands there. isVisibleTo asks
    // about the button within the sheet, whatever the state of the window itself.
    EXPECT_FALSE(sheet.findChild<QPushButton*>(QStringLiteral("invite.create"))->isVisibleTo(&sheet));
    // Copying twice has to leave the same text. The button is looked up for each click, so the
    // second one holds even if the first rebuilt the row.
    sheet.findChild<QPushButton*>(QStringLiteral("invite.copyCode"))->click();
    sheet.findChild<QPushButton*>(QStringLiteral("invite.copyCode"))->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Code_42")) << "the code, not the link";

    // The button only raises the question. The answer for the deletion is registered further down,
    // after the question has been closed.
    sheet.findChild<QPushButton*>(QStringLiteral("invite.active.i1.revoke"))->click();
    settleAll();
    auto* asked = sheet.findChild<QMessageBox*>(QStringLiteral("invite.revokeConfirm"));
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->text(), L10n::Invite::revokeConfirm()) << "the question stands in the dialog";
    closeAlerts();
    settleAll();

    service.answer("DELETE /api/v1/circles/k1/invites/i1", 200, R"({"ok":true})");
    service.answer("GET /api/v1/circles/k1/invites", 200, "[]");
    // Calls the revoke itself, past the question. This needs the invitation to be listed still, so
    // closing the question must not have dropped it from active().
    runTask(sheet.revoke(sheet.active().first()));
    settleAll();
    // The revoked "i1" is also the one just created, so its code goes from the sheet and the
    // create button can return.
    EXPECT_FALSE(sheet.created().has_value());
    EXPECT_TRUE(sheet.findChild<QPushButton*>(QStringLiteral("invite.create"))->isVisibleTo(&sheet));
}

// The two failures are told in different places. A failed list stays in the sheet with a retry
// button, while a failed create puts the service's own message into error() and over the sheet as
// an alert.
TEST_F(InvitationSheets, AFailedCreateSaysWhyAndAFailedLoadOffersRetry)
{
    service.answer("GET /api/v1/circles/k1/invites", 500, R"({"error":{"code":"boom","message":"Down"}})");
    service.answer("POST /api/v1/circles/k1/invites", 409, R"({"error":{"code":"seats","message":"No seats left"}})");
    InviteSheet sheet(data->client(), circle(), std::nullopt, QStringLiteral("acc1"), [] { return QList<Space>(); }, data.get());
    sheet.show();
    settleAll();
    EXPECT_TRUE(sheet.listFailed());
    EXPECT_NE(sheet.findChild<QPushButton*>(QStringLiteral("invite.active.retry")), nullptr);
    // Creating does not depend on the list: it is sent and answered although the list failed to
    // load.
    runTask(sheet.create());
    EXPECT_EQ(sheet.error(), QStringLiteral("No seats left"));
    EXPECT_FALSE(sheet.created().has_value());
    // Closing the alert is what clears error(), so the message has to be read before this step.
    closeAlerts();
    settleAll();
    EXPECT_FALSE(sheet.error().has_value());
}

// Confirming first only checks the text and fills the preview; joining is a second step that uses
// the token kept from the check.
TEST_F(InvitationSheets, AcceptingChecksAPastedLinkAndJoinsWithItsToken)
{
    answerInvitation("admin");
    std::optional<QString> joinedSpace;
    // Counted as well as stored, because the stored island alone would look the same after two
    // handovers.
    int joins = 0;
    AcceptInviteSheet sheet(data->client(), std::nullopt, [&](const FamilyCircle&, const std::optional<QString>& space) {
        ++joins;
        joinedSpace = space;
    }, data.get());
    sheet.show();
    auto* confirm = sheet.findChild<QPushButton*>(QStringLiteral("acceptInvite.confirm"));
    sheet.field()->setText(QStringLiteral("abc"));
    EXPECT_FALSE(confirm->isEnabled());
    // Pasted text often brings blanks and a line break along. They are trimmed and the token is
    // the link's last part, so this text gives "Tok_123".
    sheet.field()->setText(QStringLiteral("  https://zazor.app/invite/Tok_123 \n"));
    EXPECT_TRUE(confirm->isEnabled());
    confirm->click();
    settleAll();
    ASSERT_TRUE(sheet.preview().has_value());
    EXPECT_EQ(sheet.token(), QStringLiteral("Tok_123"));
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("acceptInvite.role.value"))->text(), QStringLiteral("admin"));
    runTask(sheet.join());
    EXPECT_EQ(joins, 1);
    EXPECT_EQ(joinedSpace, QStringLiteral("s1"));
}

// Closing a sheet while its work runs lets the work end as it would have:
// a join answered after Cancel still hands over the circle and its island,
// a created or revoked invitation is sent and answered, and a saved person
// still tells the circle.
TEST_F(InvitationSheets, WorkStartedInASheetEndsAfterTheSheetCloses)
{
    answerInvitation("member");
    std::optional<QString> joinedSpace;
    // Made with new, not on the stack, so that it can be deleted while its request is still
    // waiting. The callback writes to a local that outlives the sheet.
    auto* accept = new AcceptInviteSheet(data->client(), std::nullopt,
                                         [&](const FamilyCircle&, const std::optional<QString>& space) { joinedSpace = space; },
                                         data.get());
    accept->show();
    accept->field()->setText(QStringLiteral("Tok_123"));
    accept->findChild<QPushButton*>(QStringLiteral("acceptInvite.confirm"))->click();
    settleAll();
    ASSERT_TRUE(accept->preview().has_value());
    // Set only after the preview has arrived, so the gate holds the join and not the check. The
    // same button sends both, the check on its first click and the join on this second one.
    service.gate = SharedOutcome<bool>();
    accept->findChild<QPushButton*>(QStringLiteral("acceptInvite.confirm"))->click();
    accept->findChild<QPushButton*>(QStringLiteral("acceptInvite.cancel"))->click();
    // The join is unanswered at this point. What runs on after the answer therefore cannot lean on
    // the sheet or its widgets, yet it still has to call the callback.
    delete accept;
    service.gate->resolve(true);
    service.gate.reset();
    settleAll();
    EXPECT_EQ(joinedSpace, QStringLiteral("s1"));

    service.answer("GET /api/v1/circles/k1/invites", 200, "[" + invite("i0") + "]");
    auto* invites = new InviteSheet(data->client(), circle(), std::nullopt, QStringLiteral("acc1"),
                                    [] { return QList<Space>(); }, data.get());
    invites->show();
    settleAll();
    ASSERT_EQ(invites->active().size(), 1);
    service.answer("DELETE /api/v1/circles/k1/invites/i0", 200, R"({"ok":true})");
    service.gate = SharedOutcome<bool>();
    // Started through the sheet's own tasks, so that the deletion meets work the sheet itself
    // holds. The lambda uses the sheet's pointer and its list, so it has to have run before the
    // delete below.
    invites->tasks().start(QStringLiteral("revoke"), [invites](TaskGuard) { return invites->revoke(invites->active().first()); });
    delete invites;
    service.gate->resolve(true);
    service.gate.reset();
    settleAll();
    // Exactly one: the deletion must neither be lost with the sheet nor be sent again.
    EXPECT_EQ(service.count("DELETE /api/v1/circles/k1/invites/i0"), 1);

    service.answer("POST /api/v1/circles/k1/persons", 200,
                   R"({"id":"p1","circleId":"k1","kind":"child","name":"Timur"})");
    int told = 0;
    // The sheet takes a coroutine to tell the circle. This one never suspends, so it is done with
    // its captured reference by the time the call returns.
    auto* person = new PersonSheet(data->client(), circle(), std::nullopt, true, [&told]() -> QCoro::Task<> {
        ++told;
        co_return;
    });
    person->show();
    person->findChild<QLineEdit*>(QStringLiteral("person.name"))->setText(QStringLiteral("Timur"));
    service.gate = SharedOutcome<bool>();
    // Starts the saving without waiting for it; the gate keeps the request open until the sheet is
    // gone.
    person->save();
    delete person;
    service.gate->resolve(true);
    service.gate.reset();
    settleAll();
    EXPECT_EQ(told, 1);
}

// Whatever was typed is asked for as it is, as one piece of the path under
// the invitations: words, a query, slashes only, any length. The client
// refuses ".." before sending. An answer the sheet cannot read, and the
// refusal, read as no such invitation.
TEST_F(InvitationSheets, AnyTextIsAskedForAsOnePieceOfThePath)
{
    struct Case {
        QString typed;
        QString token;  // empty: nothing is sent
    };
    const QString longToken(129, QLatin1Char('a'));
    // From a link the last part is taken: one ending in /invite/../../etc gives "etc", and one
    // ending in /invite/abcd?x=1 gives "abcd?x=1", with the query kept as part of the token. "///"
    // has nothing but slashes and stays whole, so they have to travel escaped. ".." alone is the
    // case that sends nothing.
    for (const Case& each : {Case{"https://zazor.app/invite/../../etc", "etc"},
                             Case{"hello world, friend", "hello world, friend"},
                             Case{"https://x/invite/abcd?x=1", "abcd?x=1"}, Case{"///", "///"},
                             Case{"ab cd#top", "ab cd#top"}, Case{longToken, longToken}, Case{"..", {}}}) {
        SCOPED_TRACE(each.typed.toStdString());
        const QString prefix = QStringLiteral("/api/v1/invites/");
        // A page of HTML under status 200 stands for an answer that arrives but is no invitation.
        // A good status alone must not fill the preview.
        if (!each.token.isEmpty())
            service.answer("GET " + prefix + each.token, 200, "<html>Welcome to the hotel network</html>");
        // A new sheet for each text, so error and preview start out empty and cannot be left over
        // from the turn before. Nothing joins here, hence the empty callback.
        AcceptInviteSheet sheet(data->client(), std::nullopt, {}, data.get());
        sheet.show();
        // Counted after the sheet is shown, so the difference below is what check() alone has
        // sent.
        const qsizetype before = service.requests.size();
        runTask(sheet.check(each.typed));
        if (each.token.isEmpty()) {
            EXPECT_EQ(service.requests.size(), before);
        } else {
            ASSERT_EQ(service.requests.size(), before + 1);
            const QUrl sent = service.requests.last().url;
            // The encoded form is needed to tell a typed slash from a separator. "///" has to
            // appear as three escaped slashes, a segment with no plain "/" in it, and decode back
            // to "///". In a decoded path the two would look alike.
            const QString path = sent.path(QUrl::FullyEncoded);
            ASSERT_TRUE(path.startsWith(prefix)) << path.toStdString();
            const QString segment = path.mid(prefix.size());
            EXPECT_FALSE(segment.contains(QLatin1Char('/'))) << path.toStdString();
            EXPECT_EQ(QUrl::fromPercentEncoding(segment.toLatin1()), each.token);
            // A "?" or "#" left unescaped would move the rest of the text out of the path: "ab
            // cd#top" would ask for "ab cd" and leave "top" as a fragment.
            EXPECT_FALSE(sent.hasQuery());
            EXPECT_FALSE(sent.hasFragment());
        }
        EXPECT_EQ(sheet.error(), QStringLiteral("No such invitation"));
        EXPECT_FALSE(sheet.preview().has_value());
        closeAlerts();
    }
}

// The sheet checks its token by itself once it is shown. Opening then hands over the id of the
// event's item, not the token or the island.
TEST_F(InvitationSheets, AnEventInvitationOpensOnceOrSaysTheLinkIsGone)
{
    service.answer("GET /api/v1/event-invites/ev_token", 200, R"({"title":"Picnic","going":0})");
    service.answer("POST /api/v1/event-invites/ev_token/accept", 200, R"({"itemId":"it9","spaceId":"s1","guest":true})");
    QStringList accepted;
    EventInviteSheet sheet([this] { return data->client(); }, *data, QStringLiteral("ev_token"),
                           [&](const QString& id) { accepted.append(id); });
    sheet.show();
    settleAll();
    ASSERT_TRUE(sheet.preview().has_value());
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("eventInvite.going")), nullptr) << "no one going yet";
    // Read after the preview has loaded, so the one step expected below belongs to accepting
    // alone. More than one would mean the same change was announced repeatedly.
    const qint64 revision = data->revision(AppData::Revision::calendar);
    sheet.findChild<QPushButton*>(QStringLiteral("eventInvite.open"))->click();
    settleAll();
    // Comparing the whole list checks the id and the number of calls together.
    EXPECT_EQ(accepted, QStringList{QStringLiteral("it9")});
    EXPECT_EQ(data->revision(AppData::Revision::calendar), revision + 1);

    // No answer is registered for "gone_1". The sheet has to end in its gone state rather than
    // stay loading.
    EventInviteSheet closed([this] { return data->client(); }, *data, QStringLiteral("gone_1"), {});
    closed.show();
    settleAll();
    EXPECT_TRUE(closed.isGone());
    EXPECT_NE(closed.findChild<QLabel*>(QStringLiteral("eventInvite.gone")), nullptr);
}

// Answering returns a whole page, while taking a step returns just the item. The view has to bring
// both into the page it already shows.
TEST_F(InvitationSheets, AGuestAnswersAndTakesAStepOnTheEventPage)
{
    service.answer("GET /api/v1/items/it1/guests", 200, guestsPage("invited", nullptr));
    GuestEventView view(nullptr, *data, QStringLiteral("it1"), std::nullopt);
    view.show();
    settleAll();
    ASSERT_TRUE(view.page().has_value());
    auto* heading = view.findChild<QLabel*>(QStringLiteral("guestEvent.heading"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), L10n::Guests::InvitePage::title());
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("guestEvent.remind")), nullptr);
    // The viewer's row is recognised by its user id, so it reads "You" although the page gives no
    // name for it.
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("guestEvent.guest.acc1.name"))->text(), QStringLiteral("You"));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("guestEvent.guest.g2.name"))->text(), QStringLiteral(u"\u2014"));

    service.answer("POST /api/v1/items/it1/guests/answer", 200, guestsPage("declined", nullptr));
    runTask(view.answer(false));
    settleAll();
    EXPECT_EQ(lastBody(QStringLiteral("POST /api/v1/items/it1/guests/answer")).value("status").toString(), QStringLiteral("declined"));
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("guestEvent.remind")), nullptr) << "no reminder after declining";

    // Takes the item out of a page whose step is already held by "acc1", because the service
    // answers a take with the item alone.
    const QJsonObject taken = QJsonDocument::fromJson(guestsPage("declined", "acc1")).object().value("item").toObject();
    service.answer("POST /api/v1/items/it1/steps/st1/take", 200, QJsonDocument(taken).toJson(QJsonDocument::Compact));
    // The page answer changes along with the item, so that reading the page again after the take
    // does not bring back the free step.
    service.answer("GET /api/v1/items/it1/guests", 200, guestsPage("declined", "acc1"));
    runTask(view.take(view.page()->item().allSteps().first()));
    settleAll();
    EXPECT_TRUE(lastBody(QStringLiteral("POST /api/v1/items/it1/steps/st1/take")).value("taken").toBool());
    // The same button now offers the reverse, as the taker is the viewer.
    EXPECT_EQ(view.findChild<QPushButton*>(QStringLiteral("guestEvent.step.st1.take"))->text(), QStringLiteral("Drop it"));
}

// Runs the same circle and the same island past two users: "acc1", who owns the circle, and "m1",
// a plain member of it.
TEST_F(InvitationSheets, OnlyAManagerOpensClosedIslandsToTheNewcomer)
{
    service.answer("GET /api/v1/circles/k1/invites", 200, "[]");
    service.answer("POST /api/v1/circles/k1/invites", 200,
                   "{\"invite\":" + invite("i1") + ",\"url\":\"https://zazor.app/invite/Code_42\"}");
    // An island owned by the circle "k1" whose member scope is "subset": a newcomer would not see
    // it without being let in, so it is the kind the sheet offers a switch for.
    Space closed;
    closed.id = QStringLiteral("s3");
    closed.owner.kind = QStringLiteral("circle");
    closed.owner.id = QStringLiteral("k1");
    closed.encMode = QStringLiteral("standard");
    closed.memberScope = QStringLiteral("subset");
    FamilyCircle shared = circle();
    FamilyCircleMember member;
    member.userId = QStringLiteral("m1");
    member.role = CircleRole::member;
    shared.members = {member};
    for (const char* me : {"acc1", "m1"}) {
        InviteSheet sheet(data->client(), shared, std::nullopt, QString::fromLatin1(me), [closed] { return QList<Space>{closed}; },
                          data.get());
        sheet.show();
        settleAll();
        // The sheet's own answer is the measure here: the switch on the screen and the key in the
        // request both have to agree with it.
        const bool manager = sheet.canManage();
        EXPECT_EQ(sheet.findChild<QCheckBox*>(QStringLiteral("invite.closed.s3")) != nullptr, manager) << me;
        if (manager) {
            EXPECT_TRUE(sheet.findChild<QCheckBox*>(QStringLiteral("invite.closed.s3"))->property("zazorSwitch").toBool());
        }
        // Set for the plain member too, though that sheet has no switch for it. The key then has
        // to be missing because of the member's rights, not because nothing was chosen.
        sheet.setOpen(QStringLiteral("s3"), true);
        runTask(sheet.create());
        // Both turns post to the same path, and the latest body is returned, so each turn reads
        // its own.
        const QJsonObject body = lastBody(QStringLiteral("POST /api/v1/circles/k1/invites"));
        EXPECT_EQ(body.contains("openSpaceIds"), manager) << me;
    }
}

// A spent invitation is still a readable answer: the preview is filled and says it has expired,
// unlike a failed check, which leaves the preview empty.
TEST_F(InvitationSheets, ALinkOpensTheAcceptSheetAlreadyChecking)
{
    service.answer("GET /api/v1/invites/Tok_123", 200,
                   R"({"circleName":"Family","circleKind":"family","role":"member","invitedByName":"Dana",)"
                   R"("expiresAt":"2026-03-01T10:00:00Z","valid":false})");
    // The token given here starts the check with no click. A count of one also shows that building
    // and showing the sheet do not each ask for it.
    AcceptInviteSheet sheet(data->client(), QStringLiteral("Tok_123"), {}, data.get());
    sheet.show();
    settleAll();
    EXPECT_EQ(service.count("GET /api/v1/invites/Tok_123"), 1);
    ASSERT_TRUE(sheet.preview().has_value());
    EXPECT_NE(sheet.findChild<QLabel*>(QStringLiteral("acceptInvite.expired")), nullptr);
    EXPECT_FALSE(sheet.findChild<QPushButton*>(QStringLiteral("acceptInvite.confirm"))->isVisibleTo(&sheet)) << "a spent one has no Join";
}

TEST_F(InvitationSheets, TheCircleSheetOpensItsInvitations)
{
    service.answer("GET /api/v1/circles/k1/invites", 200, "[]");
    // The circle sheet is a child of this window and is destroyed with it.
    QWidget window;
    window.resize(800, 700);
    auto* sheet = new CircleSheet(data->client(), QStringLiteral("acc1"), circle(), {}, {}, {}, &window);
    window.show();
    settleAll();
    sheet->findChild<QPushButton*>(QStringLiteral("circleSheet.invite"))->click();
    settleAll();
    ASSERT_TRUE(sheet->inviteHost()->isPresented());
    // The invite sheet is looked for in the dialog of the circle sheet's own host, since that is
    // where it is presented.
    EXPECT_NE(sheet->inviteHost()->dialog()->findChild<InviteSheet*>(), nullptr);
    // Dismissed while the sheet and its host still exist, ahead of the window's end.
    SheetHost::dismissSheet(sheet->inviteHost()->dialog());
}

// Whether a widget leads the column it was put in.
bool leadsItsColumn(const QWidget* widget)
{
    // Looks in the layout of the parent itself. Without a parent or a layout the result is false,
    // and so it is for a widget in a nested layout, where indexOf gives -1. Spacers count as
    // items: a widget behind one has index 1 and does not lead.
    const QWidget* parent = widget->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(const_cast<QWidget*>(widget)) == 0;
}

// Builds the four screens twice, with the setting off and then on. Off, none may have an island;
// on, each island has to come first in its column, show the shared state and outlive a rebuild.
TEST_F(InvitationSheets, WithThePixelWorldOnEachInvitationScreenOpensWithItsIsland)
{
    service.answer("GET /api/v1/circles/k1/invites", 200, "[]");
    service.answer("GET /api/v1/invites/Tok_123", 200,
                   R"({"circleName":"Family","circleKind":"family","role":"member","invitedByName":"Dana",)"
                   R"("expiresAt":"2026-03-01T10:00:00Z","valid":true})");
    service.answer("GET /api/v1/event-invites/ev_token", 200, R"({"title":"Picnic","going":0})");
    service.answer("GET /api/v1/items/it1/guests", 200, guestsPage("invited", nullptr));
    service.answer("POST /api/v1/items/it1/guests/answer", 200, guestsPage("declined", nullptr));
    // Gives the shared data a ready device model, the source of the lantern expected in every
    // scene below.
    readyDeviceModel(*data);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "pixel world on" : "pixel world off");
        // Set before the screens are built, so that they are constructed under it.
        PixelWorldSetting::setEnabled(on);
        // The route returns the sheet inside a frame that the caller owns. The reference taken
        // from it is good for as long as the frame, which here is one turn of the loop.
        const std::unique_ptr<QWidget> inviteFrame(GuestsRoute::inviteSheet(data->client(), *data, circle(), std::nullopt));
        InviteSheet& invite = *inviteFrame->findChild<InviteSheet*>();
        AcceptInviteSheet accept(data->client(), QStringLiteral("Tok_123"), {}, data.get());
        EventInviteSheet event([this] { return data->client(); }, *data, QStringLiteral("ev_token"), {});
        GuestEventView guest(nullptr, *data, QStringLiteral("it1"), std::nullopt);
        // Set before the screens are shown, so their requests wait and the loading state can be
        // looked at.
        service.gate = SharedOutcome<bool>();
        inviteFrame->show();
        accept.show();
        event.show();
        guest.show();
        // With the setting off there is no hero at all, so its visibility is asked only where one
        // exists.
        if (event.hero()) {
            EXPECT_FALSE(event.hero()->isVisibleTo(&event)) << "no island over the loading state";
        }
        service.gate->resolve(true);
        service.gate.reset();
        settleAll();
        ASSERT_TRUE(accept.preview().has_value());
        ASSERT_TRUE(event.preview().has_value());
        ASSERT_TRUE(guest.page().has_value());

        // Found by type inside the sheet. The four assertions below settle whether each hero
        // exists before any of them is used.
        auto* inviteHero = invite.findChild<SheetHero*>();
        auto* acceptHero = accept.findChild<SheetHero*>();
        ASSERT_EQ(inviteHero != nullptr, on);
        ASSERT_EQ(acceptHero != nullptr, on);
        ASSERT_EQ(event.hero() != nullptr, on);
        ASSERT_EQ(guest.hero() != nullptr, on);
        if (!on)
            continue;
        EXPECT_EQ(inviteHero->titleLabel()->text(), QStringLiteral(u"Invite to \u201cFamily\u201d"));
        EXPECT_EQ(acceptHero->titleLabel()->text(), QStringLiteral(u"Dana invites you to \u201cFamily\u201d"));
        EXPECT_TRUE(leadsItsColumn(inviteHero));
        EXPECT_TRUE(leadsItsColumn(acceptHero));
        for (SheetHero* hero : {inviteHero, acceptHero})
            EXPECT_NE(qobject_cast<PixelIslandHero*>(hero->artWidget()), nullptr) << "the pixel world draws the island";
        // The first space's id tells the scenes apart: a fixed one for the invitation, and
        // "guest-" with the event's island, here "s9", for the guest page.
        EXPECT_EQ(event.hero()->scene()->spaces().first().id, QStringLiteral("invite-event"));
        EXPECT_EQ(guest.hero()->scene()->spaces().first().id, QStringLiteral("guest-s9"));
        // Every island shows the application's state: the ready model's lantern.
        for (SheetHero* hero : {inviteHero, acceptHero}) {
            auto* scene = hero->findChild<PixelWorldView*>();
            ASSERT_NE(scene, nullptr);
            EXPECT_TRUE(scene->engineState(QDateTime::currentDateTime()).lantern);
        }
        for (PixelIslandHero* hero : {event.hero(), guest.hero()})
            EXPECT_TRUE(hero->scene()->engineState(QDateTime::currentDateTime()).lantern);
        // These two islands are decoration: they are in view, but mouse clicks pass through, the
        // scene takes no keyboard focus, and accessibility sees an invisible element with no
        // children.
        for (PixelIslandHero* hero : {event.hero(), guest.hero()}) {
            EXPECT_TRUE(hero->isVisibleTo(hero->window()));
            EXPECT_TRUE(leadsItsColumn(hero));
            EXPECT_EQ(hero->height(), 150);
            EXPECT_EQ(hero->scene()->spaces().first().kind, QStringLiteral("dacha"));
            EXPECT_TRUE(hero->testAttribute(Qt::WA_TransparentForMouseEvents));
            EXPECT_EQ(hero->scene()->focusPolicy(), Qt::NoFocus);
            QAccessibleInterface* told = QAccessible::queryAccessibleInterface(hero);
            ASSERT_NE(told, nullptr);
            EXPECT_TRUE(told->state().invisible);
            EXPECT_EQ(told->childCount(), 0) << "screen readers never reach the scene";
        }
        // A rebuild keeps the island moving rather than starting it again.
        PixelIslandHero* before = guest.hero();
        // Declining and changing the role both make their screens build their content again. The
        // pointers compared below have to be the same ones, still first in the column, after
        // settleAll has also carried out the deferred deletions.
        runTask(guest.answer(false));
        invite.setRole(InviteRole::child);
        settleAll();
        EXPECT_EQ(guest.hero(), before);
        EXPECT_TRUE(leadsItsColumn(before));
        EXPECT_EQ(invite.findChild<SheetHero*>(), inviteHero);
        EXPECT_TRUE(leadsItsColumn(inviteHero));
        EXPECT_TRUE(inviteHero->isVisibleTo(&invite));
    }
    // The setting is not tied to these widgets and would stay on after them, so it is turned off
    // again.
    PixelWorldSetting::setEnabled(false);
}

// Covers the two static rules behind the date line: which date it needs, and how a due date moves
// to another day of a repeating event.
TEST(GuestEventRules, TheDateLineFollowsTheDueDateAndTheOccurrence)
{
    L10n::configure(QStringLiteral("en"), {});
    Item item;
    // A start alone is not enough for a line; the due date decides.
    item.startAt = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    EXPECT_FALSE(GuestEventView::dateLine(item, std::nullopt).has_value()) << "no due date, no line";
    const QDateTime due(QDate(2026, 3, 1), QTime(12, 30), Qt::UTC);
    const QDateTime day(QDate(2026, 3, 8), QTime(0, 0), Qt::UTC);
    // The day comes from the occurrence and the clock time from the due date, both read in local
    // time. In UTC this gives 8 March, 12:30. Five hours behind UTC, the occurrence is 7 March,
    // 19:00 and the due time 07:30, so the result is 7 March, 07:30.
    const QDateTime moved = GuestEventView::onOccurrence(due, day);
    EXPECT_EQ(moved.toLocalTime().date(), day.toLocalTime().date());
    // Hour and minute alone are carried over, so the expected time has zero seconds.
    EXPECT_EQ(moved.toLocalTime().time(), QTime(due.toLocalTime().time().hour(), due.toLocalTime().time().minute()));
    // Without an occurrence the due date comes back unchanged.
    EXPECT_EQ(GuestEventView::onOccurrence(due, std::nullopt), due);
}

// The invitation's time is the interface language's complete date and its
// short time, joined as the language joins them, or the date alone at 23:59
// (a day without a time).
TEST(EventInviteRules, TheTimeLineIsTheLanguagesCompleteDate)
{
    struct Case {
        const char* language;
        const char* date;
        const char* join;
    };
    const Case cases[] = {
        {"en", "Friday, December 18, 2026", " at "},
        {"ru", "пятница, 18 декабря 2026 г.", " в "},
        {"kk", "2026 ж. 18 желтоқсан, жұма", ", "},
    };
    // A local time, so the expected day and hour are the same in whatever time zone the tests run.
    const QDateTime at(QDate(2026, 12, 18), QTime(9, 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Has to stand before the line is made and before the Formatter is built, as both read the
        // language in force. It holds for one turn of the loop.
        const LanguageScope language(QString::fromLatin1(c.language));
        const QString date = QString::fromUtf8(c.date);
        // For English this is "Friday, December 18, 2026", then " at ", then the Formatter's time
        // for 9:05. The time is taken from the Formatter, so this checks the date and the joining
        // word, not the form of the time.
        EXPECT_EQ(EventInviteSheet::timeLine(at), date + QString::fromUtf8(c.join) + L10n::Formatter().time(at));
        EXPECT_EQ(EventInviteSheet::timeLine(QDateTime(QDate(2026, 12, 18), QTime(23, 59))), date);
    }
}

// A link checked as the sheet opens fails at once without the service: the
// code field stays empty under the alert, and the alert stands centred over
// the sheet's window, also once that window has been placed.
TEST_F(InvitationSheets, TheAlertOfALinkCheckedAsTheSheetOpensStaysOverTheSheet)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // No answer is registered for this token, so the check fails while the sheet is only just
    // opening, before its window has its final place.
    auto* sheet = new AcceptInviteSheet(data->client(), QStringLiteral("Qm7_x2Lp"), {}, data.get());
    layout->addWidget(sheet);
    window.setGeometry(40, 40, 620, 600);
    window.show();
    settleAll();
    auto* alert = sheet->findChild<QMessageBox*>(QStringLiteral("acceptInvite.error"));
    ASSERT_TRUE(alert);
    EXPECT_TRUE(sheet->findChild<QLineEdit*>(QStringLiteral("acceptInvite.code"))->text().isEmpty());
    // Moves the window by 360 and 260 with its size kept. An alert left where it first stood would
    // now miss the centre and reach outside the window.
    window.setGeometry(400, 300, 620, 600);
    settleAll();
    EXPECT_EQ(alert->frameGeometry().center(), window.frameGeometry().center());
    EXPECT_TRUE(window.frameGeometry().contains(alert->frameGeometry()));
}

// The alert over a sheet takes the keys: Return presses its "Got it" and
// Escape closes it alone, the sheet under it staying.
TEST_F(InvitationSheets, TheAlertOverASheetTakesReturnAndEscape)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Escape");
        QWidget window;
        window.setGeometry(40, 40, 720, 680);
        window.show();
        // Keys go to the active window, so the window has to be on the screen before the sheet and
        // its alert come up.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        SheetHost host(&window);
        host.present(QStringLiteral("accept"), [this]() -> QWidget* {
            return new AcceptInviteSheet(data->client(), QStringLiteral("Qm7_x2Lp"), {}, data.get());
        });
        settleAll();
        ASSERT_TRUE(host.isPresented());
        auto* alert = host.dialog()->findChild<QMessageBox*>(QStringLiteral("acceptInvite.error"));
        ASSERT_TRUE(alert);
        // Waits until the alert itself is active. A key sent earlier would land in the window
        // under it and prove nothing about the alert.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == alert; }, eventWaitMs));
        EXPECT_EQ(alert->defaultButton(), alert->findChild<QPushButton*>(QStringLiteral("acceptInvite.error.ok")));
        // Closing may delete the box. The guarded pointer turns null then, so the check below
        // accepts both a deleted box and a hidden one.
        const QPointer<QMessageBox> shown(alert);
        // A typed key goes to the focus widget, or to the active window when nothing has focus,
        // and the same choice is made here.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(target, key);
        settleAll();
        EXPECT_FALSE(shown && shown->isVisible());
        // Escape in particular must stop at the alert: passed on, it could close the sheet as
        // well.
        EXPECT_TRUE(host.isPresented());
        host.present(QString(), {});
        settleAll();
    }
}

// The desktop's locale writes these dates, the year included and the
// weekday of QLocale's long form left out.
TEST(SystemDateTextTest, DatesTakeTheLocalesFormsWithoutTheWeekday)
{
    // A local time again, so the expected strings do not shift with the time zone.
    const QDateTime at(QDate(2026, 12, 18), QTime(9, 5));
    struct Case {
        const char* locale;
        const char* full;
        const char* abbreviated;
        const char* time;
        const char* fullJoin;
    };
    const Case cases[] = {
        {"en_US", "December 18, 2026", "Dec 18, 2026", "9:05 AM", " at "},
        {"ru_RU", "18 декабря 2026 г.", "18 дек. 2026 г.", "09:05", " в "},
        {"kk_KZ", "2026 ж. 18 желтоқсан", "2026 ж. 18 жел.", "09:05", ", "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Handed over explicitly, so the locale of the machine running the tests has no part in
        // the result.
        const QLocale locale(QString::fromLatin1(c.locale));
        const QString time = QString::fromUtf8(c.time);
        EXPECT_EQ(SystemDateText::date(at, SystemDateText::Style::full, locale), QString::fromUtf8(c.full));
        EXPECT_EQ(SystemDateText::date(at, SystemDateText::Style::abbreviated, locale), QString::fromUtf8(c.abbreviated));
        // The long date meets its time with the locale's word, the short
        // one with a comma.
        EXPECT_EQ(SystemDateText::dateTime(at, SystemDateText::Style::full, locale),
                  QString::fromUtf8(c.full) + QString::fromUtf8(c.fullJoin) + time);
        EXPECT_EQ(SystemDateText::dateTime(at, SystemDateText::Style::abbreviated, locale),
                  QString::fromUtf8(c.abbreviated) + QStringLiteral(", ") + time);
    }
}

// Expiry dates and the guest's event page follow the desktop's locale, not
// the interface language, and keep their year.
TEST_F(InvitationSheets, ExpiryAndEventDatesFollowTheSystemLocale)
{
    // The checks below take a Russian month name as the sign of the wrong language. On a Russian
    // desktop that name would be right, and they could not tell the two apart.
    if (QLocale::system().language() == QLocale::Russian)
        GTEST_SKIP() << "the system speaks the interface language";
    L10n::configure(QStringLiteral("ru"), {});
    // Puts English back however the test ends, including after a failed assertion that returns
    // early.
    const auto english = qScopeGuard([] { L10n::configure(QStringLiteral("en"), {}); });
    // The same instant as in the invite helper, so the expected texts can be built from it.
    const QDateTime expires = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00Z"), Qt::ISODate);
    service.answer("GET /api/v1/circles/k1/invites", 200, "[" + invite("i1") + "]");
    // The sheet has to show the expiry in both forms, full and abbreviated, so one invitation is
    // listed and one is created. Both carry the same expiry.
    service.answer("POST /api/v1/circles/k1/invites", 200,
                   "{\"invite\":" + invite("i1") + ",\"url\":\"https://zazor.app/invite/Code_42/\"}");
    InviteSheet sheet(data->client(), circle(), std::nullopt, QStringLiteral("acc1"), [] { return QList<Space>(); }, data.get());
    sheet.show();
    settleAll();
    sheet.findChild<QPushButton*>(QStringLiteral("invite.create"))->click();
    settleAll();
    QStringList texts;
    for (const QLabel* label : sheet.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(L10n::Invite::expires(SystemDateText::dateTime(expires, SystemDateText::Style::full))))
        << qPrintable(texts.join(u" | "));
    EXPECT_TRUE(texts.contains(L10n::Invite::expires(SystemDateText::dateTime(expires, SystemDateText::Style::abbreviated))))
        << qPrintable(texts.join(u" | "));
    // "ru" is the interface language here, so this is the Russian name for March as used inside a
    // date. It must not turn up in any label.
    EXPECT_FALSE(texts.join(u' ').contains(L10n::Formatter().monthName(3, L10n::Formatter::MonthForm::inDate)));

    Item item;
    // Set in local time and then turned to UTC, so that the line, shown in local time, ends with
    // 12:30 in any time zone.
    item.startAt = QDateTime(QDate(2026, 12, 18), QTime(10, 0)).toUTC();
    item.dueAt = QDateTime(QDate(2026, 12, 18), QTime(12, 30)).toUTC();
    const QString line = GuestEventView::dateLine(item, std::nullopt).value_or(QString());
    EXPECT_TRUE(line.contains(u"2026")) << qPrintable(line);
    EXPECT_TRUE(line.endsWith(QStringLiteral(" \u2013 ") + L10n::SystemDates().time(QTime(12, 30))))
        << qPrintable(line);
    EXPECT_FALSE(line.contains(L10n::Formatter().monthName(12, L10n::Formatter::MonthForm::inDate))) << qPrintable(line);
}

// The guest page, the host's guest section and the merge screen stay open
// while the interface language changes elsewhere: they read their words
// again in the new language.
TEST_F(InvitationSheets, TheGuestAndMergeScreensReadTheirWordsAgainInANewLanguage)
{
    service.answer("GET /api/v1/items/it1/guests", 200, guestsPage("invited", nullptr));
    GuestEventView guest(nullptr, *data, QStringLiteral("it1"), std::nullopt);
    // The section sits inside a plain card, and the language event is later sent to the card
    // alone, so the section has to hear of it through its parent.
    QWidget card;
    auto* section = new EventGuestsSection(QStringLiteral("it1"), data->client(), &data->router(), QStringLiteral("host"), &card);
    // The section's page is expected to be loaded further down, so it is made active before the
    // screens are shown.
    section->setActive(true);
    AccountMergeView merge(nullptr, *data);
    for (QWidget* screen : {static_cast<QWidget*>(&guest), &card, static_cast<QWidget*>(&merge)})
        screen->show();
    settleAll();
    ASSERT_TRUE(guest.page().has_value());
    ASSERT_TRUE(section->page().has_value());

    // The expected words are held as functions, not strings, because they have to be read after
    // the language has changed. A string stored here would keep the old language.
    const struct {
        QWidget* screen;
        const char* widget;
        const char* property;
        QString (*expected)();
    } cases[] = {
        {&guest, "guestEvent.heading", "text", [] { return L10n::Guests::InvitePage::title(); }},
        {&guest, "guestEvent.going", "text", [] { return L10n::Guests::going(); }},
        {&card, "item.guests.title", "text", [] { return L10n::Guests::title(); }},
        {&card, "item.guests.invite", "text", [] { return L10n::Guests::newLink(); }},
        {&merge, "accountMerge.intro.text", "text", [] { return L10n::AccountMerge::intro(); }},
        {&merge, "accountMerge.code", "placeholderText", [] { return L10n::AccountMerge::sourceCode(); }},
    };
    // Reads a property by its name, since labels and buttons keep their words in "text" and the
    // code field in "placeholderText". The widget is looked up on each call, so one replaced by a
    // rebuild is found too. A missing one gives a marker, so the case fails on its text instead of
    // on a null pointer.
    const auto shown = [](QWidget* screen, const char* widget, const char* property) {
        QWidget* found = screen->findChild<QWidget*>(QString::fromLatin1(widget));
        return found ? found->property(property).toString() : QStringLiteral("<missing>");
    };
    // What the screens really showed before the change, kept in the order of the cases.
    QStringList before;
    for (const auto& c : cases)
        before.append(shown(c.screen, c.widget, c.property));

    // Stays in force to the end of the test, so the expected functions below answer in Russian.
    const LanguageScope russian(QStringLiteral("ru"));
    for (QWidget* screen : {static_cast<QWidget*>(&guest), &card, static_cast<QWidget*>(&merge)}) {
        // Sent straight to each screen, so it has been handled when the call returns; settleAll
        // then covers any rebuild it has put off.
        QEvent changed(QEvent::LanguageChange);
        QCoreApplication::sendEvent(screen, &changed);
    }
    settleAll();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].widget);
        // If the words were the same in both languages, a screen that ignored the change would
        // pass, so the old text has to differ first. A missing widget gets past this line and
        // fails on the next one.
        ASSERT_NE(before[i], cases[i].expected()) << "the two languages read alike";
        EXPECT_EQ(shown(cases[i].screen, cases[i].widget, cases[i].property), cases[i].expected());
    }
}

}  // namespace invitation_sheets_test
// An alert stands on a plate of its own inside a one-point edge, so that a
// desktop that gives it no frame still shows it apart from the rows under
// it; its text wraps into a line of some forty letters, not a column.
TEST(GuestsAlertLook, AnAlertStandsOnItsPlateInsideItsEdge)
{
    QWidget host;
    host.resize(620, 700);
    host.show();
    // The text is a full sentence from the storage errors, long enough to have to wrap. Nothing is
    // to be done on closing, hence the empty callback.
    QMessageBox* box = GuestsAlert::show(&host, QStringLiteral("settings.error"), L10n::Common::error(),
                                         L10n::Storage::saveFailed(L10n::Storage::diskFull()), [] {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    // Draws the box itself, without any frame the desktop adds, so the edge in the picture is the
    // alert's own. Its size is in device pixels, which is why the positions below come from the
    // picture and not from the box.
    const QImage picture = box->grab().toImage();
    const int middle = picture.height() / 2;
    EXPECT_EQ(picture.pixelColor(0, middle), Theme::border().current());
    EXPECT_EQ(picture.pixelColor(picture.width() - 1, middle), Theme::border().current());
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, 0), Theme::border().current());
    // Three pixels in is past a one-point edge even where a point is three pixels wide: the edge
    // takes 0 to 2 and the plate starts at 3.
    EXPECT_EQ(picture.pixelColor(3, middle), box->palette().color(QPalette::Window)) << "an opaque plate inside";
    // Measured in the box's own font, so the least width grows with larger letters.
    EXPECT_GE(box->width(), box->fontMetrics().averageCharWidth() * 40);
    box->close();
}
