/*
 * Drives the people cards, the status sheet and the person sheet as a user would, with real clicks
 * on named widgets, against a scripted service instead of a network. The fixture stores two spaces
 * and a circle and scripts the read requests. A test then scripts the answer to a save, clicks,
 * lets pending work run with settle(), and compares the widgets, the callbacks and the JSON sent.
 * A save's answer must be scripted before the click, and settle() must come before a check on its
 * result, because the sheets finish their work asynchronously.
 */
#include "DozudOru/assistant/cards/AssistantResultCards.h"
#include "DozudOru/calendar/SpacesCache.h"
#include "DozudOru/guests/InviteSheet.h"
#include "DozudOru/settings/PersonSheet.h"
#include "DozudOru/settings/StatusSheet.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "api/client/APIError.h"
#include "api/client/NetworkError.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetHost.h"

#include <QtCore/QJsonArray>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace people_sheets_test {

using namespace app_data_fixture;

// A request without a body gives an empty object here, since parsing empty bytes yields a null
// document. A check that a key is absent therefore passes on a missing body too, so pair it with a
// check for a key that must be there.
QJsonObject bodyOf(const ZazorClient::Request& request)
{
    return QJsonDocument::fromJson(request.body.value_or(QByteArray())).object();
}

// Serves both as the stored person a sheet opens with and as the service's reply. It has a mode,
// so a test can tell an untouched mode from a cleared one, and no linkedUserId, so the profile
// counts as having no account.
const char* const aida = R"({"id":"p1","circleId":"k1","kind":"adult","name":"Aida","mood":"ok","mode":"work"})";

// An account with two islands and one circle; the service answers the
// user's presence and the circle's persons.
class PeopleSheetsTest : public AppDataTest {
protected:
    // Held by pointer so that TearDown can destroy it at a chosen moment; a plain member would
    // live on until after the base TearDown.
    std::unique_ptr<AppData> data;

    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account();
        Space home;
        home.id = QStringLiteral("s1");
        home.name = QStringLiteral("Home");
        Space work;
        work.id = QStringLiteral("s2");
        work.name = QStringLiteral("Work");
        // The status sheet tests read these spaces back from the store, and their ids end up in
        // the checkbox names, such as status.space.s1.
        data->store().saveSpaces({home, work});
        FamilyCircle circle;
        circle.id = QStringLiteral("k1");
        circle.name = QStringLiteral("Family");
        SpacesCache::save(data->store(), {circle});
        // Only s2 is selected at the start, which leaves s1 free to be added by a test.
        service.answer("GET /api/v1/me/presence", 200,
                       R"({"mode":"work","mood":"good","spaceIds":["s2"],"updatedAt":"2026-01-15T08:00:00.000Z"})");
        // The QByteArray on the left makes the joins work, as two plain C strings cannot be added.
        // The result is a list holding the one person.
        service.answer("GET /api/v1/circles/k1/persons", 200, QByteArray(R"({"items":[)") + aida + "]}");
    }
    void TearDown() override
    {
        // The account goes first, while what the base fixture set up is still in place.
        data.reset();
        AppDataTest::TearDown();
    }
    // Lets the opening finish, then searches the anchor's whole window by type. The result is null
    // when no such sheet exists, and a hidden one is still found, so callers assert on the pointer
    // and check visibility where it matters.
    template <class T> T* shownSheet(QWidget& anchor)
    {
        settle();
        return anchor.window()->findChild<T*>();
    }
    // Returns null when the sheet has no button of that name; the tests use this to check that an
    // action is not offered.
    QAbstractButton* button(QWidget& sheet, const char* name)
    {
        return sheet.findChild<QAbstractButton*>(QLatin1String(name));
    }
};

// The open buttons of a people change open the user's status sheet or the
// person's sheet over the card; closing either clears the card's flag.
TEST_F(PeopleSheetsTest, OpenButtonsOpenTheStatusAndThePersonSheets)
{
    // The position in the people list gives the button its number: the user's own entry is
    // assistant.open.0 and Aida's is assistant.open.1.
    const AssistantResult result = AssistantResult::fromJson(QJsonDocument::fromJson(R"({"drafts":[],"people":[
        {"who":{"kind":"user","id":"acc1","name":"Me","me":true},"open":true},
        {"who":{"kind":"person","id":"p1","name":"Aida"},"circleId":"k1","open":true}]})").object());
    QWidget window;
    // The window owns the cards and deletes them at the end of the test.
    auto* view = new AssistantResultCards(*data, result, {}, {}, &window);
    window.show();
    settle();

    QTest::mouseClick(button(*view, "assistant.open.0"), Qt::LeftButton);
    // Closing may delete the sheet, so a guarded pointer is kept: it turns null on deletion, and
    // the check after Cancel accepts either a deleted or a hidden sheet.
    const QPointer<StatusSheet> status = shownSheet<StatusSheet>(window);
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(view->model().openStatus());
    QTest::mouseClick(button(*status, "status.cancel"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(view->model().openStatus());
    EXPECT_TRUE(!status || !status->isVisible());

    QTest::mouseClick(button(*view, "assistant.open.1"), Qt::LeftButton);
    PersonSheet* person = shownSheet<PersonSheet>(window);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->findChild<QLineEdit*>("person.name")->text(), "Aida");
    // The profile has no account: it can be handed over by an invitation,
    // or removed.
    ASSERT_TRUE(button(*person, "person.invite")->isVisible());
    EXPECT_TRUE(button(*person, "person.remove")->isVisible());
    QTest::mouseClick(button(*person, "person.invite"), Qt::LeftButton);
    auto* invite = shownSheet<InviteSheet>(window);
    ASSERT_NE(invite, nullptr);
    EXPECT_TRUE(invite->isVisible());
    // The invitation lies over the person sheet and is dismissed first; the person sheet must
    // still be open below for its own Cancel to be clicked.
    SheetHost::dismissSheet(invite);
    settle();
    QTest::mouseClick(button(*person, "person.cancel"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(view->model().openPerson());
}

// The account section of a profile being edited: its line or its
// invitation (for a manager) and removal, and under them, in every case,
// what an invitation does; a new profile has no account section.
TEST_F(PeopleSheetsTest, TheAccountSectionAlwaysSaysWhatAnInvitationDoes)
{
    struct Case {
        const char* name;
        bool editing;
        bool linked;
        bool canManage;
        // Expected presence of the invite button and of the remove button alike, as the two appear
        // together.
        bool invite;
    };
    const Case cases[] = {
        {"new profile", false, false, true, false},
        {"without an account, managed", true, false, true, true},
        {"without an account, read only", true, false, false, false},
        {"with an account", true, true, true, false},
    };
    FamilyCircle circle;
    circle.id = QStringLiteral("k1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject json = QJsonDocument::fromJson(aida).object();
        // This key is what makes a profile linked; the rest of the JSON stays the same in every
        // case.
        if (c.linked)
            json.insert(QStringLiteral("linkedUserId"), QStringLiteral("u7"));
        // Left empty, it makes the sheet one for a new profile.
        std::optional<Person> person;
        if (c.editing)
            person = Person::fromJson(json);
        PersonSheet sheet(data->client(), circle, person, c.canManage, []() -> QCoro::Task<> { co_return; });
        sheet.setInviteSheet([](const Person&) { return new QWidget; });
        sheet.show();
        auto* hint = sheet.findChild<QLabel*>("person.inviteHint");
        // Must hold before the hint is used: a new profile has none, and the loop moves on below
        // before reading its text.
        ASSERT_EQ(hint != nullptr, c.editing);
        EXPECT_EQ(sheet.findChild<QLabel*>("person.linked") != nullptr, c.linked);
        EXPECT_EQ(button(sheet, "person.invite") != nullptr, c.invite);
        if (c.invite) {
            EXPECT_EQ(qobject_cast<ZazorButton*>(button(sheet, "person.invite"))->symbol(), "paperplane");
        }
        EXPECT_EQ(button(sheet, "person.remove") != nullptr, c.invite);
        if (!hint)
            continue;
        EXPECT_TRUE(hint->isVisibleTo(&sheet));
        EXPECT_EQ(hint->text(), "Whoever accepts becomes a member and keeps every task and expense of this profile.");
    }
}

// The status sheet starts from the stored presence, saves the user's
// choices and hands the stored presence on; a refused save keeps them.
TEST_F(PeopleSheetsTest, StatusSheetSavesTheChoicesAndKeepsThemOnFailure)
{
    QList<PresenceState> saved;
    // No presence is handed in, so the values checked after settle() are those of the scripted
    // GET: work, good and s2.
    StatusSheet sheet(data->client(), std::nullopt, data->store().spaces(),
                      [&saved](const PresenceState& state) { saved.append(state); });
    sheet.show();
    settle();
    EXPECT_EQ(sheet.mode(), PresenceMode::work);
    EXPECT_EQ(sheet.mood(), Mood::good);
    EXPECT_EQ(sheet.spaceIds(), QStringList{"s2"});
    EXPECT_TRUE(sheet.findChild<QCheckBox*>("status.space.s2")->isChecked());

    QTest::mouseClick(button(sheet, "status.mode.gym"), Qt::LeftButton);
    QTest::mouseClick(button(sheet, "status.mood.tired"), Qt::LeftButton);
    sheet.findChild<QCheckBox*>("status.space.s1")->setChecked(true);
    service.answer("PUT /api/v1/me/presence", 500, R"({"error":{"code":"down","message":"down"}})");
    QTest::mouseClick(button(sheet, "status.save"), Qt::LeftButton);
    settle();
    // The callback must not run for a refused save, or the opener would show a status the service
    // never took.
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_TRUE(sheet.findChild<QLabel*>("status.failure")->isVisibleTo(&sheet));
    EXPECT_EQ(sheet.mode(), PresenceMode::gym);
    EXPECT_TRUE(button(sheet, "status.save")->isEnabled());

    service.answer("PUT /api/v1/me/presence", 200,
                   R"({"mode":"gym","mood":"tired","spaceIds":["s1","s2"],"updatedAt":"2026-01-15T09:00:00.000Z"})");
    // Saved again without touching a choice, so the body checked below proves that the edits
    // outlived the failure.
    QTest::mouseClick(button(sheet, "status.save"), Qt::LeftButton);
    settle();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().mode, PresenceMode::gym);
    const QJsonObject body = bodyOf(service.requests.last());
    EXPECT_EQ(body.value("mode").toString(), "gym");
    EXPECT_EQ(body.value("mood").toString(), "tired");
    // Arrays compare in order: s1 was ticked after s2, yet is sent before it.
    EXPECT_EQ(body.value("spaceIds").toArray(), (QJsonArray{"s1", "s2"}));
    EXPECT_FALSE(sheet.findChild<QLabel*>("status.failure")->isVisibleTo(&sheet));
}

// Clear saves no status at all and says what the sheet offers.
TEST_F(PeopleSheetsTest, StatusSheetClearsTheWholeStatus)
{
    QList<PresenceState> saved;
    StatusSheet sheet(data->client(), std::nullopt, data->store().spaces(),
                      [&saved](const PresenceState& state) { saved.append(state); });
    sheet.show();
    settle();
    // Makes sure there is a status to clear; otherwise the checks below could pass on a sheet that
    // had loaded nothing.
    ASSERT_EQ(sheet.mode(), PresenceMode::work);
    EXPECT_FALSE(sheet.findChild<QLabel*>("status.focusHint")->text().isEmpty());
    EXPECT_EQ(sheet.findChild<QLabel*>("status.moodHint")->text(),
              "The sign is visible to the same people as your status. No answers or details are shared.");
    service.answer("PUT /api/v1/me/presence", 200, R"({"mode":"none","spaceIds":[],"updatedAt":"2026-01-15T09:00:00.000Z"})");
    QTest::mouseClick(button(sheet, "status.clear"), Qt::LeftButton);
    settle();
    ASSERT_EQ(saved.size(), 1);
    const QJsonObject body = bodyOf(service.requests.last());
    EXPECT_EQ(body.value("mode").toString(), "none");
    EXPECT_EQ(body.value("spaceIds").toArray(), QJsonArray());
    // Both a missing end time and an explicit null count as cleared.
    EXPECT_FALSE(body.contains("until") && !body.value("until").isNull());
    // A missing key reads as undefined, for which isNull() is false, so absence needs its own test
    // beside null and "none".
    EXPECT_TRUE(body.value("mood").isNull() || body.value("mood").toString() == "none" || !body.contains("mood"));
}

// Each row edits or adds a person and names the request it must send.
TEST_F(PeopleSheetsTest, PersonSheetSendsWhatChanged)
{
    struct Row {
        const char* name;
        std::optional<Person> person;
        std::function<void(PersonSheet&)> edit;
        QString sent;
        // Keys that must be sent with exactly these values; further keys in the body are allowed.
        QJsonObject has;
        // Keys that must be absent altogether; one sent as null would fail.
        QStringList lacks;
        // Of the avatar sent, when one is.
        QJsonObject avatarHas = {};
        QStringList avatarLacks = {};
    };
    const Person stored = Person::fromJson(QJsonDocument::fromJson(aida).object());
    // Builds an edit step that clicks one button. The name is kept as a bare pointer, which is
    // fine for the string literals passed here.
    const auto click = [this](const char* name) {
        return [this, name](PersonSheet& sheet) { QTest::mouseClick(button(sheet, name), Qt::LeftButton); };
    };
    // The first row expects the name trimmed, from "  Barsik \n" to "Barsik". The next two differ
    // on the mode: Aida's stored "work" is left out of the request when untouched, while clearing
    // it sends an explicit "none". Turning her into a pet sends the new kind without an avatar.
    const QList<Row> rows{
        {"a new person", std::nullopt,
         [](PersonSheet& sheet) { sheet.findChild<QLineEdit*>("person.name")->setText("  Barsik \n"); },
         "POST /api/v1/circles/k1/persons", QJsonObject{{"name", "Barsik"}, {"kind", "child"}, {"mood", "none"}},
         {"birthday", "mode", "pet"}, QJsonObject{{"v", 1}, {"style", "human"}, {"age", "kid"}}, {"outfit", "animal"}},
        {"the mode untouched", stored, [](PersonSheet&) {}, "PATCH /api/v1/circles/k1/persons/p1",
         QJsonObject{{"name", "Aida"}, {"mood", "ok"}}, {"mode", "pet"}},
        {"the mode cleared", stored, click("person.mode.none"), "PATCH /api/v1/circles/k1/persons/p1",
         QJsonObject{{"mode", "none"}}, {}},
        {"a pet", stored, click("person.kind.pet"), "PATCH /api/v1/circles/k1/persons/p1",
         QJsonObject{{"kind", "pet"}}, {"avatar"}},
    };
    service.answer("POST /api/v1/circles/k1/persons", 200, aida);
    service.answer("PATCH /api/v1/circles/k1/persons/p1", 200, aida);
    FamilyCircle circle;
    circle.id = QStringLiteral("k1");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Forgets the previous row's request, so that the count of one and first() below speak of
        // this row's save.
        service.requests.clear();
        int changed = 0;
        PersonSheet sheet(data->client(), circle, row.person, true, [&changed]() -> QCoro::Task<> {
            ++changed;
            co_return;
        });
        sheet.show();
        row.edit(sheet);
        QTest::mouseClick(button(sheet, "person.save"), Qt::LeftButton);
        settle();
        // Exactly one request also means that opening the sheet sends nothing by itself.
        ASSERT_EQ(service.requests.size(), 1);
        EXPECT_EQ(ScriptedService::key(service.requests.first()), row.sent);
        const QJsonObject body = bodyOf(service.requests.first());
        for (auto it = row.has.begin(); it != row.has.end(); ++it)
            EXPECT_EQ(body.value(it.key()), it.value()) << it.key().toStdString();
        for (const QString& key : row.lacks)
            EXPECT_FALSE(body.contains(key)) << key.toStdString();
        // Empty when no avatar was sent; a row that expects one names values in avatarHas, which
        // then fail.
        const QJsonObject avatar = body.value("avatar").toObject();
        for (auto it = row.avatarHas.begin(); it != row.avatarHas.end(); ++it)
            EXPECT_EQ(avatar.value(it.key()), it.value()) << it.key().toStdString();
        for (const QString& key : row.avatarLacks)
            EXPECT_FALSE(avatar.contains(key)) << key.toStdString();
        EXPECT_EQ(changed, 1);
    }
}

// Cancel closes the person sheet also while its save runs; the save goes
// on and the opener still reloads.
TEST_F(PeopleSheetsTest, PersonSheetClosesOnCancelWhileItSaves)
{
    // Holds the PATCH unanswered until resolve() is called, which keeps the sheet in its saving
    // state for as long as the test needs.
    SharedOutcome<bool> gate;
    service.held.insert("PATCH /api/v1/circles/k1/persons/p1", gate);
    service.answer("PATCH /api/v1/circles/k1/persons/p1", 200, aida);
    FamilyCircle circle;
    circle.id = QStringLiteral("k1");
    const Person stored = Person::fromJson(QJsonDocument::fromJson(aida).object());
    int changed = 0;
    QWidget window;
    window.resize(800, 700);
    window.show();
    // Declared after the window, so it is destroyed before it.
    SheetHost host(&window);
    host.present("person", [&]() -> QWidget* {
        return new PersonSheet(data->client(), circle, stored, true, [&changed]() -> QCoro::Task<> {
            ++changed;
            co_return;
        });
    });
    ASSERT_NE(host.dialog(), nullptr);
    QTest::mouseClick(button(*host.dialog(), "person.save"), Qt::LeftButton);
    settle();
    // Confirms that the save is under way before Cancel is clicked; without this the test could
    // pass on a plain cancel.
    ASSERT_EQ(service.count("PATCH /api/v1/circles/k1/persons/p1"), 1);
    // While it saves, the indicator stands where Save was.
    EXPECT_FALSE(button(*host.dialog(), "person.save")->isVisible());
    EXPECT_TRUE(host.dialog()->findChild<QWidget*>("person.saving")->isVisible());
    QTest::mouseClick(button(*host.dialog(), "person.cancel"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(host.isPresented());
    // Released only after the sheet has closed, so the callback counted below ran without an open
    // sheet.
    gate.resolve(true);
    settle();
    EXPECT_EQ(changed, 1);
}

// A name of nothing but white space disables Save. A refused save leaves the typed name and an
// enabled Save for another try, and does not call the opener back.
TEST_F(PeopleSheetsTest, PersonSheetNeedsANameAndKeepsEditsOnFailure)
{
    FamilyCircle circle;
    circle.id = QStringLiteral("k1");
    int changed = 0;
    PersonSheet sheet(data->client(), circle, std::nullopt, true, [&changed]() -> QCoro::Task<> {
        ++changed;
        co_return;
    });
    sheet.show();
    auto* name = sheet.findChild<QLineEdit*>("person.name");
    name->setText(" \n ");
    EXPECT_FALSE(button(sheet, "person.save")->isEnabled());
    name->setText("Dana");
    service.answer("POST /api/v1/circles/k1/persons", 403, R"({"error":{"code":"forbidden","message":"Not yours"}})");
    QTest::mouseClick(button(sheet, "person.save"), Qt::LeftButton);
    settle();
    // The service's own message is kept as the error, and the alert shows it as the detail under a
    // general title.
    EXPECT_EQ(sheet.error(), std::optional<QString>("Not yours"));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(name->text(), "Dana");
    EXPECT_TRUE(button(sheet, "person.save")->isEnabled());
    // The failure is an alert; only closing it forgets the failure.
    auto* alert = sheet.findChild<QMessageBox*>("person.error");
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->text(), "Something went wrong");
    EXPECT_EQ(alert->informativeText(), "Not yours");
    button(*alert, "person.error.ok")->click();
    settle();
    EXPECT_FALSE(sheet.error());
    // The look is headed as a look, and removing a profile is destructive.
    QStringList headings;
    // Gathers the text of every label, so the two checks compare whole texts, not parts of them.
    for (const QLabel* label : sheet.findChildren<QLabel*>())
        headings.append(label->text());
    EXPECT_TRUE(headings.contains("Look"));
    EXPECT_FALSE(headings.contains("Character"));

    // Without the right to manage there is no Save button and the name cannot be edited, so an
    // empty callback will do.
    PersonSheet readOnly(data->client(), circle, std::nullopt, false, {});
    EXPECT_EQ(readOnly.findChild<QAbstractButton*>("person.save"), nullptr);
    EXPECT_FALSE(readOnly.findChild<QLineEdit*>("person.name")->isEnabled());
}

// Runs without the account fixture, hence its own language set-up, on which the English texts
// depend. A network failure gets a text for its kind, a service error shows the service's message,
// and another exception gets a general text; "gone" and "odd" never reach the user.
TEST(PersonSheetTest, FailureTextsNameTheCause)
{
    L10n::configure(QStringLiteral("en"), {});
    EXPECT_EQ(PersonSheet::failureText(ZazorClient::NetworkError(NetworkFailure::hostNotFound, "gone")),
              "Can't reach the server");
    EXPECT_EQ(PersonSheet::failureText(ZazorClient::APIError(409, "taken", "Name taken")), "Name taken");
    EXPECT_EQ(PersonSheet::failureText(std::runtime_error("odd")), "Could not complete the action");
}

}  // namespace people_sheets_test
