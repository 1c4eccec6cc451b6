/*
 * Drives the chat info model, its sheet and the invitation sheet against scripted service answers,
 * with no real network. A test sets the answer for a route, loads the model, acts through a setter
 * or a click, lets the pending work settle, and then checks the request bodies, the model and the
 * widgets. An answer must be in place before the request that needs it, because a load takes
 * whatever the route gives at that time. The fixture's service, clock and recorded changes are
 * shared by the steps of a test, so later expectations build on earlier ones.
 */
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/talk/info/InviteCopyButton.h"
#include "DozudOru/talk/info/InviteLinkRow.h"
#include "DozudOru/talk/info/TalkInfoModel.h"
#include "DozudOru/talk/info/TalkInfoSheet.h"
#include "DozudOru/talk/info/TalkMemberRow.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SpringValue.h"
#include "DozudOru/talk/info/TalkInviteSheet.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "l10n/generated/Talk.h"
#include "testing/WaitFor.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace talk_info_test {

using namespace app_data_fixture;
using namespace std::chrono_literals;

// Route keys are the method, a space and the path. The t1 in them has to match the id that the
// tests pass to the models and sheets.
const QString threadRoute = QStringLiteral("GET /api/v1/talk/threads/t1");
const QString patchRoute = QStringLiteral("PATCH /api/v1/talk/threads/t1");
const QString muteRoute = QStringLiteral("PUT /api/v1/talk/threads/t1/mute");

// Builds the service's JSON for a group of two, seen by its owner acc1. The extra text goes in
// just before the closing brace, so it has to start with a comma, as in ,"historyVisible":false.
// Several tests edit the result with replace() on exact pieces of text, and replace() does nothing
// when a piece is not found, so even a changed space in this literal can turn such a test into one
// of the plain thread.
QByteArray thread(const char* extra = "")
{
    return QStringLiteral(R"({"id":"t1","kind":"group","title":"Team","ownerId":"acc1","canManage":true,
        "canInvite":true,"members":[{"id":"acc1","name":"Ann"},{"id":"u2","name":"Bob"}],
        "memberSettings":[{"userId":"acc1","role":"owner","guest":false,"excluded":false,"permissions":
        {"write":true,"files":true,"voice":true,"calls":true,"video":true,"invite":true,"ai":true,"record":true}},
        {"userId":"u2","role":"member","guest":false,"excluded":false,"permissions":
        {"write":true,"files":false,"voice":true,"calls":true,"video":true,"invite":false,"ai":true,"record":false}}],
        "defaultPermissions":{"write":true,"files":true,"voice":true,"calls":true,"video":true,"invite":false,
        "ai":true,"record":false},
        "lastSeq":0,"readSeq":0,"unread":0,"muted":false,"canWrite":true,"canCall":true,
        "updatedAt":"2025-03-01T10:00:00Z"%1})")
        .arg(QString::fromUtf8(extra))
        .toUtf8();
}

class TalkInfoTest : public AppDataTest {
protected:
    // Models and sheets are built on *data as locals of a test body, so they are gone before the
    // fixture releases it.
    std::unique_ptr<AppData> data;
    // Bodies of the title, history and member changes, oldest first. Only the handler set in SetUp
    // fills it, so a test that answers the patch route itself adds nothing here.
    QList<QJsonObject> patches;

    void SetUp() override
    {
        // The base fixture is set up first, before account() and the service are used.
        AppDataTest::SetUp();
        data = account(QStringLiteral("acc1"));
        service.answer(threadRoute, 200, thread());
        // Records the body and gives the same answer to any change: the plain thread with its
        // history hidden. The answer does not reflect what was sent, so a test cannot read a new
        // title or role back from it. A missing body is recorded as an empty object.
        service.routes.insert(patchRoute, [this](const ZazorClient::Request& request) {
            patches.append(QJsonDocument::fromJson(request.body.value_or(QByteArray())).object());
            return ZazorClient::Response{200, thread(R"(,"historyVisible":false)")};
        });
    }
};

TEST_F(TalkInfoTest, SavedTitleIsTrimmedAndCutToEightyCharacters)
{
    // The cut comes at 80 of 100 plain letters, and the spaces in the next case are trimmed from
    // both ends.
    EXPECT_EQ(TalkInfoModel::savedTitle(QString(100, QLatin1Char('a'))), QString(80, QLatin1Char('a')));
    EXPECT_EQ(TalkInfoModel::savedTitle(QStringLiteral("  Team  ")), QStringLiteral("Team"));
    const QString flags = QString(81, QChar(0x0439));  // й, one unit each
    EXPECT_EQ(TalkInfoModel::savedTitle(flags).size(), 80);
    // The limit counts what a reader sees as one character, not UTF-16 units. A thumb with a skin
    // tone is two code points and four units, so 81 of them are 324 units and the cut has to leave
    // 80 whole ones, 320 units. A cut by units would keep only 20.
    const QString emoji = QStringLiteral("👍🏽").repeated(81);
    EXPECT_EQ(TalkInfoModel::savedTitle(emoji), QStringLiteral("👍🏽").repeated(80));
}

TEST_F(TalkInfoTest, ManagerViewAndSaveButton)
{
    TalkInfoModel model(*data, QStringLiteral("t1"));
    runTask(model.load());
    ASSERT_TRUE(model.thread());
    EXPECT_TRUE(model.managerView());
    EXPECT_FALSE(model.showsSave());
    // The title is compared after trimming, so " Team " equals the saved "Team" and there is
    // nothing to save.
    model.setTitle(QStringLiteral(" Team "));
    EXPECT_FALSE(model.showsSave());
    // A blank title does differ from the saved one, so Save appears, but it stays disabled because
    // nothing is left after trimming.
    model.setTitle(QStringLiteral("   "));
    EXPECT_TRUE(model.showsSave());
    EXPECT_FALSE(model.saveEnabled());
    // The JSON names no limit; it lists two members.
    EXPECT_EQ(model.memberLimit(), 2);
    // The thread has no historyVisible field, and a missing field counts as visible.
    EXPECT_TRUE(model.historyVisible());
    // The viewer is acc1, the owner: the other member can be opened, the owner's own entry cannot.
    EXPECT_TRUE(model.canOpenMember(QStringLiteral("u2")));
    EXPECT_FALSE(model.canOpenMember(QStringLiteral("acc1")));
    EXPECT_EQ(model.caption(QStringLiteral("u2")), QStringLiteral("Member"));

    // The group kind is taken out as the direct one is added, so that the object has a single
    // kind. canManage is still true, which shows that a direct chat has no manager view whatever
    // that right says.
    service.answer(threadRoute, 200, thread(R"(,"kind":"direct")").replace(R"("kind":"group",)", ""));
    runTask(model.load());
    EXPECT_FALSE(model.managerView());
}

TEST_F(TalkInfoTest, OneActionAtATimeAndTheRevisionRisesOnSuccessOnly)
{
    TalkInfoModel model(*data, QStringLiteral("t1"));
    runTask(model.load());
    const qint64 before = data->revision(AppData::Revision::talk);
    // While the gate is set, answers are held back, which keeps the first change under way when
    // the second is asked for.
    service.gate = SharedOutcome<bool>();
    model.setHistoryVisible(false);
    // Asked for while the model is busy, this change is dropped and not queued: after everything
    // has settled, just one body has been sent.
    model.setAdmin(QStringLiteral("u2"), true);
    EXPECT_TRUE(model.busy());
    // Resolved before the reset, since the reset takes away the handle it is resolved through.
    // With the gate gone, later requests are answered without waiting.
    service.gate->resolve(true);
    service.gate.reset();
    settle();
    EXPECT_FALSE(model.busy());
    ASSERT_EQ(patches.size(), 1);
    EXPECT_EQ(patches[0], (QJsonObject{{"historyVisible", false}}));
    // The thread route still has no historyVisible, which would read as true, so false can only
    // come from the change itself.
    EXPECT_FALSE(model.historyVisible());
    // Exactly one step up: the dropped second change must not count.
    EXPECT_EQ(data->revision(AppData::Revision::talk), before + 1);

    model.setAdmin(QStringLiteral("u2"), true);
    settle();
    // A member change carries the person and the one field that changed, not the person's other
    // settings.
    EXPECT_EQ(patches.last(), (QJsonObject{{"member", QJsonObject{{"userId", "u2"}, {"role", "admin"}}}}));
    model.setExcluded(QStringLiteral("u2"), true);
    settle();
    EXPECT_EQ(patches.last(), (QJsonObject{{"member", QJsonObject{{"userId", "u2"}, {"excluded", true}}}}));

    service.answer(patchRoute, 500, R"({"error":{"code":"x","message":"Oops"}})");
    // Taken after the successful changes, so that only the refused one below could move it.
    const qint64 afterSuccesses = data->revision(AppData::Revision::talk);
    model.setHistoryVisible(true);
    settle();
    // A refused change sets the failure flag and leaves the revision alone, so nothing that
    // watches the revision is told of a change that did not happen.
    EXPECT_TRUE(model.failed());
    EXPECT_EQ(data->revision(AppData::Revision::talk), afterSuccesses);
}

TEST_F(TalkInfoTest, MuteShowsTheChangesOwnAnswerOverAStaleReload)
{
    TalkInfoModel model(*data, QStringLiteral("t1"));
    runTask(model.load());
    service.answer(muteRoute, 200, R"({"muted":true})");
    // The reload still reports the old state.
    model.toggleMute();
    settle();
    EXPECT_TRUE(model.thread()->muted);
    EXPECT_FALSE(model.failed());

    // Now the thread route fails altogether. The mute answer alone has to bring the flag back to
    // false.
    service.answer(threadRoute, 500, R"({"error":{"code":"x","message":"Oops"}})");
    service.answer(muteRoute, 200, R"({"muted":false})");
    model.toggleMute();
    settle();
    EXPECT_FALSE(model.thread()->muted);
}

TEST_F(TalkInfoTest, InviteLinkIsBuiltOnTheServiceAddress)
{
    // The base address ends in a slash and the result has a single one before the path, so the
    // parts are joined without doubling it.
    EXPECT_EQ(TalkInfoModel::inviteLink(QUrl("https://service.test/"), "abc"),
              QUrl("https://service.test/talk/join?token=abc"));
    service.answer("POST /api/v1/talk/threads/t1/invite", 200, R"({"token":"tok1","expiresAt":"2025-03-08T10:00:00Z"})");
    TalkInfoModel model(*data, QStringLiteral("t1"));
    runTask(model.load());
    model.createLink();
    settle();
    ASSERT_TRUE(model.link());
    // The token comes from the service's answer, while the page address around it is built by the
    // model.
    EXPECT_EQ(model.link()->toString(), QStringLiteral("https://zazor.app/talk/join?token=tok1"));
}

TEST_F(TalkInfoTest, ACopiedLinkIsAnAddressOnTheClipboardAndSaysCopiedForAMoment)
{
    service.answer("POST /api/v1/talk/threads/t1/invite", 200, R"({"token":"tok1","expiresAt":"2025-03-08T10:00:00Z"})");
    TalkInfoSheet sheet(*data, QStringLiteral("t1"));
    runTask(sheet.model().load());
    sheet.model().createLink();
    // The link has to exist before the row is looked up and its button pressed.
    settle();
    sheet.show();
    auto* row = sheet.findChild<InviteLinkRow*>();
    ASSERT_NE(row, nullptr);
    auto* copy = row->findChild<InviteCopyButton*>(QStringLiteral("talk.info.copy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->accessibleName(), L10n::Talk::Info::copy());
    EXPECT_EQ(copy->symbol(), QStringLiteral("doc.on.doc"));

    // The checkmark replaces the copy symbol on a spring, not at once.
    Animations::setEnabled(true);
    // With animations on, the click starts a spring that can be caught halfway. The accessible
    // name and the symbol's name change at once; only the drawing lags behind.
    QTest::mouseClick(copy, Qt::LeftButton);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // The link is put on the clipboard as a URL, not only as text, so that programs which accept
    // addresses can take it as one.
    EXPECT_EQ(copied->urls(), QList<QUrl>{QUrl(QStringLiteral("https://zazor.app/talk/join?token=tok1"))});
    EXPECT_EQ(copy->accessibleName(), L10n::Talk::Info::copied());
    EXPECT_EQ(copy->symbol(), QStringLiteral("checkmark"));
    auto* replace = copy->findChild<SpringValue*>();
    ASSERT_TRUE(replace);
    EXPECT_TRUE(replace->running());
    // Held at its start, the change still shows the copy symbol; the row
    // refreshing meanwhile (it is resized) does not take that symbol away.
    replace->animation().pause();
    replace->animation().setCurrentTime(0);
    row->resize(row->width() + 10, row->height());
    const QImage start = copy->grab().toImage();
    // Looks for one nearly opaque pixel close to the colour. The differences of red, green and
    // blue are added up and must stay below 30: 9, 10 and 10 make 29 and match, 10 each make 30
    // and do not. The tolerance allows for smoothed edges, and the alpha bound leaves out pixels
    // that are mostly transparent.
    const auto shows = [&start](const QColor& colour) {
        for (int y = 0; y < start.height(); ++y)
            for (int x = 0; x < start.width(); ++x) {
                const QColor pixel = start.pixelColor(x, y);
                if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                        + std::abs(pixel.blue() - colour.blue()) < 30 && pixel.alpha() > 200)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(shows(Theme::primary().current())) << "the copy symbol leaves from where it stood";
    replace->animation().resume();
    // The spring runs in real time, unlike the reset below, which follows the test clock.
    EXPECT_TRUE(waitFor([&] { return !replace->running(); }));
    // Off again, so that the second press is judged by its state alone and not by a spring.
    Animations::setEnabled(false);

    // A second copy a second later: the first reset still ends "Copied"
    // 1.6 seconds after the first press.
    clock.advance(1000ms);
    QTest::mouseClick(copy, Qt::LeftButton);
    // 1000 ms and 599 ms make 1599 ms since the first press, one short of the reset; the next
    // millisecond reaches 1600.
    clock.advance(599ms);
    EXPECT_TRUE(row->copied());
    clock.advance(1ms);
    EXPECT_FALSE(row->copied());
    EXPECT_EQ(copy->accessibleName(), L10n::Talk::Info::copy());
    EXPECT_EQ(copy->symbol(), QStringLiteral("doc.on.doc"));
    // This passes 2600 ms, the time at which a reset counted from the second press would be due.
    // The row just stays as it is.
    clock.advance(1000ms);
    EXPECT_FALSE(row->copied());
}

TEST_F(TalkInfoTest, TheInvitationSheetJoinsOnceAndSaysWhenItCouldNot)
{
    // The router keeps the token of an invitation that is not settled yet; the checks below follow
    // it through a failed and a successful join.
    data->router().setPendingTalkInvite(QStringLiteral("tok"));
    int joins = 0;
    bool refuse = true;
    // The handler holds the locals by reference, so turning refuse off later changes the next
    // answer without a new route.
    service.routes.insert("POST /api/v1/talk/invites/join", [&](const ZazorClient::Request&) {
        ++joins;
        return refuse ? ZazorClient::Response{500, "{}"} : ZazorClient::Response{200, thread()};
    });
    TalkInviteSheet sheet(*data, QStringLiteral("tok"), {});
    sheet.show();
    auto* join = sheet.findChild<QPushButton*>(QStringLiteral("talk.invite.join"));
    auto* failure = sheet.findChild<QLabel*>(QStringLiteral("talk.invite.failed"));
    ASSERT_TRUE(join && failure);
    EXPECT_FALSE(failure->isVisible());

    // A double click sends one request.
    service.gate = SharedOutcome<bool>();
    QTest::mouseClick(join, Qt::LeftButton);
    QTest::mouseClick(join, Qt::LeftButton);
    EXPECT_FALSE(join->isEnabled());
    service.gate->resolve(true);
    service.gate.reset();
    ASSERT_TRUE(waitFor([&] { return !sheet.busy(); }));
    EXPECT_EQ(joins, 1);
    EXPECT_TRUE(failure->isVisible());
    // A failed join keeps the token, so the invitation is not lost and can be tried again.
    EXPECT_EQ(data->router().pendingTalkInvite(), QStringLiteral("tok"));

    refuse = false;
    QTest::mouseClick(join, Qt::LeftButton);
    // The old failure line goes as soon as the new attempt starts, before its answer is waited
    // for.
    EXPECT_FALSE(failure->isVisible());
    ASSERT_TRUE(waitFor([&] { return !sheet.busy(); }));
    EXPECT_EQ(joins, 2);
    // A successful join uses up the token and leaves talk switched on for the account.
    EXPECT_FALSE(data->router().pendingTalkInvite());
    EXPECT_TRUE(data->talkEnabled());
}

TEST_F(TalkInfoTest, SheetShowsTheChatAndSendsToggles)
{
    // In a sheet's window, as the program shows it.
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    // The layout makes the window its parent, so the window deletes it.
    auto* shown = new TalkInfoSheet(*data, QStringLiteral("t1"));
    layout->addWidget(shown);
    TalkInfoSheet& sheet = *shown;
    runTask(sheet.model().load());
    auto* name = sheet.findChild<QLineEdit*>(QStringLiteral("talk.info.name"));
    auto* save = sheet.findChild<QPushButton*>(QStringLiteral("talk.info.save"));
    ASSERT_TRUE(name && save);
    EXPECT_EQ(name->text(), QStringLiteral("Team"));
    window.show();
    name->setFocus();
    // The cursor stands at the end of the loaded text, so the typed letter makes "Teams", which
    // differs from the saved title and brings up Save.
    QTest::keyClicks(name, QStringLiteral("s"));
    EXPECT_TRUE(save->isVisible());
    // Return in the name saves nothing: only the button does.
    const qsizetype sent = patches.size();
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    EXPECT_EQ(patches.size(), sent);
    EXPECT_TRUE(window.isVisible());
    save->click();
    settle();
    EXPECT_EQ(patches.last(), (QJsonObject{{"title", "Teams"}}));
    // The fixture's answer still calls the thread "Team", so this holds only if the field keeps
    // what was typed.
    EXPECT_EQ(name->text(), QStringLiteral("Teams"));

    auto* member = sheet.findChild<TalkMemberRow*>(QStringLiteral("talk.info.member.u2"));
    ASSERT_TRUE(member);
    EXPECT_TRUE(member->isLink());
    // The row must be at least as tall as its badge, or the badge would be cut off.
    EXPECT_GE(member->sizeHint().height(), TalkMemberRow::badgeSide);
    member->click();
    EXPECT_EQ(sheet.openMemberId(), QStringLiteral("u2"));
    auto* files = sheet.findChild<QCheckBox*>(QStringLiteral("talk.info.member.files"));
    ASSERT_TRUE(files);
    // Bob's own settings have files off while the chat's default has it on, so an unchecked box
    // shows that the editor reads the person's rights.
    EXPECT_FALSE(files->isChecked());
    // History, the default and member rights and the admin role are switches.
    const QList<QCheckBox*> toggles = sheet.findChildren<QCheckBox*>();
    // The rights appear twice, once for the chat's default and once for the member. The comparison
    // is strict because the history and admin switches come on top of those.
    EXPECT_GT(toggles.size(), 2 * TalkRights::all().size());
    for (const QCheckBox* toggle : toggles)
        EXPECT_TRUE(toggle->property("zazorSwitch").toBool()) << toggle->objectName().toStdString();
}

// The head reads as a form: Save below the name it keeps, the seats in the
// body size and muted, the library a row across the sheet that leads on
// with a chevron, a failure in the body size and the danger colour.
TEST_F(TalkInfoTest, TheHeadAndTheLibraryRowReadAsAForm)
{
    TalkInfoSheet sheet(*data, QStringLiteral("t1"));
    sheet.resize(420, 900);
    sheet.show();
    runTask(sheet.model().load());
    settle();
    auto* name = sheet.findChild<QLineEdit*>(QStringLiteral("talk.info.name"));
    auto* save = sheet.findChild<QPushButton*>(QStringLiteral("talk.info.save"));
    auto* seats = sheet.findChild<QLabel*>(QStringLiteral("talk.info.seats"));
    auto* library = sheet.findChild<QPushButton*>(QStringLiteral("talk.info.library"));
    auto* failed = sheet.findChild<QLabel*>(QStringLiteral("talk.info.failed"));
    ASSERT_TRUE(name && save && seats && library && failed);
    name->setText(QStringLiteral("Teams"));
    // setText() does not send textEdited, which Qt keeps for changes made by the user, so the
    // signal is sent by hand to make the sheet take the name as typed.
    Q_EMIT name->textEdited(name->text());
    settle();
    ASSERT_TRUE(save->isVisible());
    // Both points are taken in the sheet's coordinates, as the widgets may have different parents:
    // the top of Save is not above the bottom edge of the name.
    EXPECT_GE(save->mapTo(&sheet, QPoint(0, 0)).y(), name->mapTo(&sheet, QPoint(0, name->height())).y());
    EXPECT_EQ(seats->font().pixelSize(), TypeScale::size(TypeScale::Style::body));
    EXPECT_EQ(seats->palette().color(QPalette::WindowText), Theme::textMuted().current());
    EXPECT_EQ(failed->font().pixelSize(), TypeScale::size(TypeScale::Style::body));
    EXPECT_GE(library->width(), name->width());
    auto* chevron = library->findChild<QLabel*>(QStringLiteral("talk.info.library.chevron"));
    ASSERT_TRUE(chevron);
    EXPECT_TRUE(chevron->isVisible());
    // The chevron starts in the right half of the row: in a row 380 wide, its left edge has to be
    // beyond 190.
    EXPECT_GT(chevron->mapTo(library, QPoint(0, 0)).x(), library->width() / 2);
}

// A chat that did not load shows its failure above the chat AI section.
TEST_F(TalkInfoTest, AFailedLoadShowsItsLineAboveTheChatAi)
{
    service.answer(threadRoute, 500, R"({"error":{"code":"x","message":"Oops"}})");
    TalkInfoSheet sheet(*data, QStringLiteral("t1"));
    sheet.resize(420, 900);
    sheet.show();
    runTask(sheet.model().load());
    settle();
    auto* failed = sheet.findChild<QLabel*>(QStringLiteral("talk.info.failed"));
    auto* ai = sheet.findChild<QWidget*>(QStringLiteral("talk.ai.section"));
    ASSERT_TRUE(failed && ai);
    ASSERT_TRUE(failed->isVisible());
    // Positions in a layout can only be compared if both widgets sit in the same one, so the
    // shared parent is checked first.
    ASSERT_EQ(failed->parentWidget(), ai->parentWidget());
    const QLayout* form = failed->parentWidget()->layout();
    EXPECT_LT(form->indexOf(failed), form->indexOf(ai));
}

// The link's end is written in this computer's locale, with its own order
// of day and month and its own clock, and the sheet's line uses it.
TEST_F(TalkInfoTest, TheLinksEndIsWrittenInTheSystemLocale)
{
    // Built as local time and then turned into UTC, so inviteDate() has to convert it back. The
    // written hour is then 14:30 whatever time zone the test runs in.
    const QDateTime when = QDateTime(QDate(2026, 3, 5), QTime(14, 30)).toUTC();
    // The locales differ in more than the month's name: the order of day and month, the word or
    // comma before the time, and the 12-hour clock, where a narrow no-break space stands before
    // PM.
    const struct {
        QLocale locale;
        QString written;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), u"March 5 at 2:30\u202FPM"_qs},
        {QLocale(QLocale::German, QLocale::Germany), u"5. März um 14:30"_qs},
        {QLocale(QLocale::Russian, QLocale::Russia), u"5 марта в 14:30"_qs},
        {QLocale(QLocale::Kazakh, QLocale::Kazakhstan), u"5 наурыз, 14:30"_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TalkInfoSheet::inviteDate(when, c.locale), c.written) << c.locale.name().toStdString();

    service.answer(threadRoute, 200, thread(R"(,"inviteExpiresAt":"2026-03-05T14:30:00Z")"));
    TalkInfoSheet sheet(*data, QStringLiteral("t1"));
    runTask(sheet.model().load());
    auto* line = sheet.findChild<QLabel*>(QStringLiteral("talk.info.inviteActive"));
    ASSERT_TRUE(line);
    // The expected text is made by the same function from the same instant, because the system's
    // locale and time zone differ between computers. The exact wording is covered by the table
    // above.
    const QDateTime expires = QDateTime::fromString(QStringLiteral("2026-03-05T14:30:00Z"), Qt::ISODate);
    EXPECT_EQ(line->text(), L10n::Talk::Info::inviteActive(TalkInfoSheet::inviteDate(expires, QLocale::system())));
    // Ending the link is offered as the destructive action it is.
    auto* revoke = sheet.findChild<QPushButton*>(QStringLiteral("talk.info.revoke"));
    ASSERT_TRUE(revoke);
    EXPECT_EQ(ZazorButtonRoles::of(revoke), ZazorButtonRole::destructive);
}

// The library opened from the sheet reads "Shared in this chat" and starts
// on the photos and videos.
TEST_F(TalkInfoTest, TheLibraryOpensUnderItsTitleOnThePhotos)
{
    // Opening the library asks for messages; an empty list is enough, since only the title and the
    // chosen filter are looked at.
    service.answer("GET /api/v1/talk/threads/t1/messages", 200, R"({"items":[],"hasMore":false})");
    TalkInfoSheet sheet(*data, QStringLiteral("t1"));
    runTask(sheet.model().load());
    sheet.show();
    auto* open = sheet.findChild<QPushButton*>(QStringLiteral("talk.info.library"));
    ASSERT_TRUE(open);
    open->click();
    // Looked up right after the click, so the page has to open without waiting for the messages.
    auto* title = sheet.findChild<QLabel*>(QStringLiteral("talk.info.library.title"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->text(), L10n::Talk::Library::title());
    auto* media = sheet.findChild<QPushButton*>(QStringLiteral("talk.library.chip.media"));
    ASSERT_TRUE(media);
    EXPECT_TRUE(media->isChecked());
}

// Five people (one of them removed): four rows and a link to the page of
// all of them, which goes back again; rows nobody may open read plainly
// (enabled, no click); the editor of a person the thread stops listing
// becomes empty, and its removal button is destructive.
TEST_F(TalkInfoTest, AllMembersIsAPageAndTheEditorEmptiesWhenThePersonGoes)
{
    // Cy and Di are added after Bob in the members, and Eve comes in a separate list of removed
    // people: four and one make the five that the link and the page count.
    const QByteArray five = thread(R"(,"excludedMembers":[{"id":"u5","name":"Eve"}])")
                                .replace(R"({"id":"u2","name":"Bob"}])",
                                         R"({"id":"u2","name":"Bob"},{"id":"u3","name":"Cy"},{"id":"u4","name":"Di"}])");
    service.answer(threadRoute, 200, five);
    TalkInfoSheet sheet(*data, QStringLiteral("t1"));
    sheet.resize(480, 640);
    sheet.show();
    runTask(sheet.model().load());
    settle();
    auto* all = sheet.findChild<QPushButton*>(QStringLiteral("talk.info.allMembers"));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->text(), L10n::Talk::allMembers(QStringLiteral("5")));
    auto* owner = sheet.findChild<TalkMemberRow*>(QStringLiteral("talk.info.member.acc1"));
    ASSERT_TRUE(owner);
    // A row that cannot be opened stays enabled, so it is not drawn greyed out; only isLink()
    // tells it apart.
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_FALSE(owner->isLink());
    EXPECT_FALSE(sheet.allMembersOpen());

    all->click();
    settle();
    ASSERT_TRUE(sheet.allMembersOpen());
    auto* page = sheet.findChild<QWidget*>(QStringLiteral("talk.info.allMembersPage"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("talk.info.allMembers.title"))->text(),
              L10n::Talk::allMembersTitle());
    // findChildren() returns hidden rows too, so the visible ones are counted instead of taking
    // the size of the list.
    const QList<TalkMemberRow*> rows = page->findChildren<TalkMemberRow*>();
    int shown = 0;
    for (TalkMemberRow* row : rows)
        shown += row->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 5);
    page->findChild<QPushButton*>(QStringLiteral("talk.info.allMembers.back"))->click();
    EXPECT_FALSE(sheet.allMembersOpen());

    sheet.openMember(QStringLiteral("u2"));
    auto* exclude = sheet.findChild<QPushButton*>(QStringLiteral("talk.info.member.exclude"));
    auto* name = sheet.findChild<QLabel*>(QStringLiteral("talk.info.member.name"));
    ASSERT_TRUE(exclude && name);
    EXPECT_EQ(name->text(), QStringLiteral("Bob"));
    EXPECT_TRUE(exclude->isVisible());
    EXPECT_EQ(ZazorButtonRoles::of(exclude), ZazorButtonRole::destructive);

    // The service's answer no longer lists Bob.
    service.answer(threadRoute, 200, thread().replace(R"(,{"id":"u2","name":"Bob"})", ""));
    // Bob is gone from the members but his entry in memberSettings is still there, so the editor
    // has to go by the people listed and not by the settings.
    runTask(sheet.model().load());
    settle();
    EXPECT_FALSE(exclude->isVisible());
    EXPECT_FALSE(name->isVisible());
}

// A thread of four: the owner Ann, the member Bob, the admin Cy and Di, a
// guest who was removed.
QByteArray fourPeople()
{
    // The first edit closes the member list after Cy and puts Di in the list of removed people.
    // The second looks for Bob's rights together with the brackets that end memberSettings, so it
    // adds the two new entries there and cannot hit the similar default rights.
    return thread()
        .replace(R"({"id":"u2","name":"Bob"}])", R"({"id":"u2","name":"Bob"},{"id":"u3","name":"Cy"}],
            "excludedMembers":[{"id":"u4","name":"Di"}])")
        .replace(R"({"write":true,"files":false,"voice":true,"calls":true,"video":true,"invite":false,"ai":true,"record":false}}])",
                 R"({"write":true,"files":false,"voice":true,"calls":true,"video":true,"invite":false,"ai":true,"record":false}},
            {"userId":"u3","role":"admin","guest":false,"excluded":false,"permissions":
            {"write":true,"files":true,"voice":true,"calls":true,"video":true,"invite":true,"ai":true,"record":true}},
            {"userId":"u4","role":"member","guest":true,"excluded":true,"permissions":
            {"write":true,"files":true,"voice":true,"calls":true,"video":true,"invite":true,"ai":true,"record":true}}])");
}

// Who may open whom: the owner opens admins and members, a manager who is
// not the owner only members, nobody the owner or a person without
// settings; a removed guest reads "Removed".
TEST_F(TalkInfoTest, MemberRowsOpenTheEditorOnlyWhereTheViewerMayChangeThem)
{
    const QByteArray four = fourPeople();
    const struct {
        const char* name;
        QByteArray body;
        // Whether acc1 may open Bob (u2), Cy (u3) and Ann (acc1), in that order. Ann is the viewer
        // herself, and her row is closed in each case.
        bool bob, cy, ann;
    } cases[] = {
        {"the owner", four, true, true, false},
        {"a manager who is not the owner", QByteArray(four).replace(R"("ownerId":"acc1")", R"("ownerId":"u9")"), true,
         false, false},
        {"a manager with no owner named", QByteArray(four).replace(R"("ownerId":"acc1",)", ""), true, false, false},
        {"a viewer who does not manage", QByteArray(four).replace(R"("canManage":true)", R"("canManage":false)"), false,
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.answer(threadRoute, 200, c.body);
        TalkInfoModel model(*data, QStringLiteral("t1"));
        runTask(model.load());
        ASSERT_TRUE(model.thread());
        EXPECT_EQ(model.canOpenMember(QStringLiteral("u2")), c.bob);
        EXPECT_EQ(model.canOpenMember(QStringLiteral("u3")), c.cy);
        EXPECT_EQ(model.canOpenMember(QStringLiteral("acc1")), c.ann);
        // In the second case u9 is named as the owner but is not among the people and has no
        // settings, so there is nobody to open.
        EXPECT_FALSE(model.canOpenMember(QStringLiteral("u9")));
        EXPECT_EQ(model.caption(QStringLiteral("u3")), QStringLiteral("Admin"));
        // Di is both a guest and removed, and being removed decides the caption.
        EXPECT_EQ(model.caption(QStringLiteral("u4")), L10n::Talk::Info::excluded());
        EXPECT_EQ(model.people().size(), 4);
        // The three members come first and the removed person last.
        EXPECT_EQ(model.people().last().id, QStringLiteral("u4"));
    }

    // Without settings nobody is a link and no row has a label.
    const qsizetype start = four.indexOf(R"("memberSettings")");
    const qsizetype end = four.indexOf(R"("defaultPermissions")");
    // indexOf() gives -1 for text it does not find; these two checks stop the test before a wrong
    // range is cut out.
    ASSERT_GT(start, 0);
    ASSERT_GT(end, start);
    service.answer(threadRoute, 200, QByteArray(four).remove(start, end - start));
    TalkInfoModel bare(*data, QStringLiteral("t1"));
    runTask(bare.load());
    ASSERT_TRUE(bare.thread());
    EXPECT_FALSE(bare.canOpenMember(QStringLiteral("u2")));
    // The caption is empty here, not a default such as "Member".
    EXPECT_FALSE(bare.caption(QStringLiteral("u2")));
}

// The member editor sends each change at once: the owner turns an admin
// back into a member, "Use default permissions" sends only the person, a
// right the service refuses falls back with the failure line, and a
// manager who is not the owner sees no role switch.
TEST_F(TalkInfoTest, TheMemberEditorSendsEachChangeAndShowsWhatTheServiceKept)
{
    service.answer(threadRoute, 200, fourPeople());
    TalkInfoSheet sheet(*data, QStringLiteral("t1"));
    sheet.resize(480, 640);
    sheet.show();
    runTask(sheet.model().load());
    settle();

    sheet.openMember(QStringLiteral("u3"));
    auto* admin = sheet.findChild<QCheckBox*>(QStringLiteral("talk.info.member.admin"));
    auto* caption = sheet.findChild<QLabel*>(QStringLiteral("talk.info.member.caption"));
    auto* failed = sheet.findChild<QLabel*>(QStringLiteral("talk.info.member.failed"));
    ASSERT_TRUE(admin && caption && failed);
    EXPECT_TRUE(admin->isVisible());
    EXPECT_TRUE(admin->isChecked());
    EXPECT_EQ(caption->text(), QStringLiteral("Admin"));
    admin->click();
    settle();
    EXPECT_EQ(patches.last(), (QJsonObject{{"member", QJsonObject{{"userId", "u3"}, {"role", "member"}}}}));

    sheet.openMember(QStringLiteral("u2"));
    sheet.findChild<QPushButton*>(QStringLiteral("talk.info.member.inherit"))->click();
    settle();
    // The rights are sent as an explicit null, which drops the person's own set. Leaving the field
    // out would look like a change that does not touch them.
    EXPECT_EQ(patches.last(), (QJsonObject{{"member", QJsonObject{{"userId", "u2"}, {"permissions", QJsonValue::Null}}}}));

    service.answer(patchRoute, 500, R"({"error":{"code":"x","message":"Oops"}})");
    service.answer(threadRoute, 200, fourPeople());
    // The successful changes above were answered with the thread of two, so the four people are
    // loaded again before the next steps, which need Di as well.
    runTask(sheet.model().load());
    settle();
    sheet.openMember(QStringLiteral("u2"));
    auto* files = sheet.findChild<QCheckBox*>(QStringLiteral("talk.info.member.files"));
    ASSERT_TRUE(files);
    EXPECT_FALSE(files->isChecked());
    EXPECT_FALSE(failed->isVisible());
    // The click asks for files to be turned on. The service refuses, so the switch goes back to
    // off, as the thread still has it, and the failure line appears.
    files->click();
    settle();
    EXPECT_FALSE(files->isChecked());
    EXPECT_TRUE(failed->isVisible());

    // A removed member is restored with a plain button.
    sheet.openMember(QStringLiteral("u4"));
    auto* exclude = sheet.findChild<QPushButton*>(QStringLiteral("talk.info.member.exclude"));
    ASSERT_TRUE(exclude);
    EXPECT_EQ(exclude->text(), L10n::Talk::Info::restore());
    EXPECT_NE(ZazorButtonRoles::of(exclude), ZazorButtonRole::destructive);

    // With u9 as the owner, acc1 still manages the chat but no longer owns it. A new sheet is
    // used, so nothing is left over from the refused change.
    service.answer(threadRoute, 200, QByteArray(fourPeople()).replace(R"("ownerId":"acc1")", R"("ownerId":"u9")"));
    TalkInfoSheet manager(*data, QStringLiteral("t1"));
    manager.resize(480, 640);
    manager.show();
    runTask(manager.model().load());
    settle();
    manager.openMember(QStringLiteral("u2"));
    // The role switch exists but is hidden, while the rights below can still be changed: a manager
    // may set what a member can do but not make an admin.
    EXPECT_FALSE(manager.findChild<QCheckBox*>(QStringLiteral("talk.info.member.admin"))->isVisible());
    EXPECT_TRUE(manager.findChild<QCheckBox*>(QStringLiteral("talk.info.member.files"))->isVisible());
}

}  // namespace talk_info_test
