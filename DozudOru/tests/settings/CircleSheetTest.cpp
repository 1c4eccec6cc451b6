/*
 * Runs the circle's sheets against a scripted service and checks what they show, which requests go
 * out and what the opener is told. The fixture's handler tells requests apart by method and path,
 * and a test may replace it midway to change later answers. A sheet is opened for a user id, which
 * decides whether it manages or only shows; its two callbacks fill the `changed` and `gone` lists
 * that tests wait on. The other tests need no service: they give fixed circles, persons, tasks and
 * times to the rules for seats, names, figures, task lists and free time.
 */
#include "DozudOru/circles/CircleSheet.h"
#include "DozudOru/circles/FreeNowLine.h"
#include "DozudOru/circles/MemberTasksSheet.h"
#include "DozudOru/settings/PersonFigure.h"
#include "DozudOru/settings/PersonSheet.h"
#include "DozudOru/tests/MainTabTestSupport.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/world/interior/LookSheet.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Circle.h"
#include "l10n/generated/Members.h"
#include "platform/async/SharedOutcome.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace circle_sheet_test {

using main_tab_test_support::ScriptedService;

// The id doubles as the name, so a test can expect the id where a name is shown. A member is
// active unless another status is passed.
FamilyCircleMember member(const QString& id, CircleRole role, const QString& status = QStringLiteral("active"))
{
    FamilyCircleMember made;
    made.userId = id;
    made.role = role;
    made.name = id;
    made.status = status;
    return made;
}

// Four seats and three members, of whom one is only invited. "owner" and "me" are the ids that
// tests open the sheet with: the first manages, the second does not.
FamilyCircle family()
{
    FamilyCircle circle;
    circle.id = QStringLiteral("c1");
    circle.name = QStringLiteral("Family");
    circle.ownerId = QStringLiteral("owner");
    circle.seatsLimit = 4;
    circle.members = {member("owner", CircleRole::owner), member("me", CircleRole::member),
                      member("guest", CircleRole::member, QStringLiteral("invited"))};
    return circle;
}

// The circle's pet profile, without an account.
Person petRex()
{
    Person rex;
    // The ids match the first person in the fixture's GET answer, and both appear in the path of
    // the removal request.
    rex.id = QStringLiteral("p1");
    rex.circleId = QStringLiteral("c1");
    rex.kind = PersonKind::pet;
    rex.name = QStringLiteral("Rex");
    return rex;
}

// Declares the service and the two lists before any sheet exists; a sheet made in a test body is
// destroyed before them, so its callbacks always have somewhere to write.
class CircleSheetTest : public ::testing::Test {
protected:
    ScriptedService service;
    // Each circle reported as changed, in order of arrival; the last entry is the newest state.
    QList<FamilyCircle> changed;
    // Each circle reported as no longer the user's, as after leaving it.
    QList<FamilyCircle> gone;

    void SetUp() override
    {
        // The tests compare texts with the English catalogue, and another test may have left a
        // different language set.
        L10n::configure(QStringLiteral("en"), {});
        service.handler = [](const ZazorClient::Request& request) {
            // Every GET is answered with the same two people, whatever its path. Only p2 has a
            // linked user, so the two rows cover a profile with an account and one without.
            if (request.method == "GET")
                return ZazorClient::Response{200, R"({"items":[{"id":"p1","circleId":"c1","kind":"pet","name":"Rex"},
                                                               {"id":"p2","circleId":"c1","kind":"child","name":"Ali","linkedUserId":"u9"}]})"};
            // Removing a person has an answer of its own; a DELETE on any other path falls through
            // to the answer below, as does each remaining method.
            if (request.method == "DELETE" && ScriptedService::pathOf(request).contains(QStringLiteral("/persons/")))
                return ZazorClient::Response{200, R"({"removed":true})"};
            return ZazorClient::Response{200, R"({"rotatedSpaces":[]})"};
        };
    }
    // Opens the sheet as the user `me`. The caller owns the result, and the callbacks only record
    // what the opener would be told.
    std::unique_ptr<CircleSheet> sheet(const QString& me, const FamilyCircle& circle = family())
    {
        return std::make_unique<CircleSheet>(
            ZazorClient(main_tab_test_support::config(), nullptr).onDevice(service.transport()), me, circle,
            QList<Space>(), [this](const FamilyCircle& c) { changed.append(c); },
            [this](const FamilyCircle& c) { gone.append(c); });
    }
};

// A profile without an account is removed after a confirmation; one with
// an account offers no removal.
TEST_F(CircleSheetTest, APersonIsRemovedAfterAsking)
{
    Person rex = petRex();
    int reloads = 0;
    const ZazorClient client = ZazorClient(main_tab_test_support::config(), nullptr).onDevice(service.transport());
    // Stands in for the opener's reload. It only counts, and it never suspends, so the reference
    // to the local counter stays valid while it runs.
    PersonSheet sheet(client, family(), rex, true, [&reloads]() -> QCoro::Task<> {
        ++reloads;
        co_return;
    });
    sheet.show();
    auto* remove = sheet.findChild<QPushButton*>(QStringLiteral("person.remove"));
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    // The question is looked up as a child of the sheet right after the click, so it has to open
    // without waiting on the service.
    auto* box = sheet.findChild<QMessageBox*>(QStringLiteral("person.confirmRemove"));
    ASSERT_NE(box, nullptr);
    // The question is the box's own text, not only its window's title.
    EXPECT_EQ(box->text(), L10n::Circle::People::removeConfirm(rex.name));
    EXPECT_EQ(box->informativeText(), L10n::Circle::People::removeHint());
    // The default button answers Return, so it must not be the one that removes.
    EXPECT_NE(box->defaultButton(), box->findChild<QPushButton*>(QStringLiteral("person.confirmRemove.confirm")));
    box->findChild<QPushButton*>(QStringLiteral("person.confirmRemove.confirm"))->click();
    // The opener is told only after the service has answered, hence the wait before the request is
    // examined.
    ASSERT_TRUE(waitFor([&] { return reloads == 1; }));
    EXPECT_EQ(service.requests.last().method, "DELETE");
    EXPECT_EQ(service.paths().last(), u"api/v1/circles/c1/persons/p1");

    // A new sheet is needed for the linked case, since the first was built while the profile had
    // no account. Its reload callback is empty because nothing is removed here.
    rex.linkedUserId = QStringLiteral("u5");
    PersonSheet linked(client, family(), rex, true, {});
    EXPECT_EQ(linked.findChild<QPushButton*>(QStringLiteral("person.remove")), nullptr);
}

// Answers a change other than a removal once `answer` is resolved.
QCoro::Task<ZazorClient::Response> heldChange(ZazorClient::LocalTransport inner, SharedOutcome<bool> answer,
                                              ZazorClient::Request request)
{
    // The wait comes before the inner transport, so a held request does not reach the service, nor
    // its request list, until the answer is resolved. The parameters are taken by value and so
    // live on across the suspension.
    if (request.method != "GET" && request.method != "DELETE")
        co_await answer;
    co_return co_await inner(std::move(request));
}

// A removal confirmed while a save is on its way is sent at once, beside
// the save, and the opener hears of both.
TEST_F(CircleSheetTest, ARemovalConfirmedDuringASaveIsSentToo)
{
    Person rex = petRex();
    int reloads = 0;
    // A copy of the fixture's handler. Calling service.handler from inside its own replacement
    // would call the replacement again without end.
    const auto answers = service.handler;
    service.handler = [answers](const ZazorClient::Request& request) {
        // A save needs the person back in the answer, which the fixture's general answer does not
        // hold.
        if (request.method == "PATCH")
            return ZazorClient::Response{200, R"({"id":"p1","circleId":"c1","kind":"pet","name":"Rex"})"};
        return answers(request);
    };
    SharedOutcome<bool> saveAnswer;
    // The outcome is captured by value, and its copies share one result: resolving the local one
    // below releases the request that waits inside the transport.
    const ZazorClient client = ZazorClient(main_tab_test_support::config(), nullptr)
                                   .onDevice([inner = service.transport(), saveAnswer](ZazorClient::Request request) {
                                       return heldChange(inner, saveAnswer, std::move(request));
                                   });
    PersonSheet sheet(client, family(), rex, true, [&reloads]() -> QCoro::Task<> {
        ++reloads;
        co_return;
    });
    sheet.show();
    QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("person.save")), Qt::LeftButton);
    // Lets the save start and reach its wait; busy() then proves that it is still under way when
    // the removal is asked for.
    QCoreApplication::processEvents();
    ASSERT_TRUE(sheet.busy());

    QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("person.remove")), Qt::LeftButton);
    auto* box = sheet.findChild<QMessageBox*>(QStringLiteral("person.confirmRemove"));
    ASSERT_NE(box, nullptr);
    box->findChild<QPushButton*>(QStringLiteral("person.confirmRemove.confirm"))->click();
    // One reload, from the removal alone: the save is still held at this point.
    ASSERT_TRUE(waitFor([&] { return reloads == 1; }));
    // Save and removal use the same path, yet the count is 1, because the held save has not
    // reached the service.
    EXPECT_EQ(service.count(QStringLiteral("api/v1/circles/c1/persons/p1")), 1);
    EXPECT_EQ(service.requests.last().method, "DELETE");

    // Lets the save through at last. Its answer brings the second reload, though the person was
    // removed in the meantime.
    saveAnswer.resolve(true);
    ASSERT_TRUE(waitFor([&] { return reloads == 2; }));
}

TEST(CircleSheetRules, SeatsLeftCountActiveMembersOnly)
{
    FamilyCircle circle = family();
    // Owner and "me" are active and the guest is only invited: 4 - 2 = 2 seats free. With a limit
    // of 2 the same members leave none.
    EXPECT_EQ(CircleSheet::seatLine(circle), L10n::Circle::seatsFree(QStringLiteral("2")));
    circle.seatsLimit = 2;
    EXPECT_EQ(CircleSheet::seatLine(circle), L10n::Circle::seatsNone());
}

// A member reads as the circle's alias for them when one is set (as it is),
// else by their name, else as the catalogue's unnamed member.
TEST(CircleSheetRules, AMemberReadsAsTheirAliasElseNameElseUnnamed)
{
    // Has to come before the cases are built, because the last one reads its expected text from
    // the catalogue at that point.
    L10n::configure(QStringLiteral("en"), {});
    struct Case {
        std::optional<QString> alias;
        std::optional<QString> name;
        QString shown;
    };
    // The second case is the edge: an alias of one blank counts as set and is shown untouched, not
    // replaced by the name.
    const Case cases[] = {{QStringLiteral("Dad"), QStringLiteral("Arman"), QStringLiteral("Dad")},
                          {QStringLiteral(" "), QStringLiteral("Arman"), QStringLiteral(" ")},
                          {std::nullopt, QStringLiteral("Arman"), QStringLiteral("Arman")},
                          {std::nullopt, std::nullopt, L10n::Members::unnamed()}};
    for (const Case& c : cases) {
        FamilyCircleMember shown = member("x", CircleRole::member);
        shown.alias = c.alias;
        shown.name = c.name;
        EXPECT_EQ(CircleSheet::memberName(shown), c.shown) << c.shown.toStdString();
    }
}

// The sheet's row of a member without alias or name, and the question
// before removing them, name them as unnamed.
TEST_F(CircleSheetTest, AnUnnamedMemberReadsAsSuchInTheRowAndTheQuestion)
{
    FamilyCircle circle = family();
    circle.members.append(member("anon", CircleRole::member));
    // member() uses the id as the name, so it has to be cleared to leave the member with neither
    // name nor alias.
    circle.members.last().name.reset();
    // Opened as the owner, since the row's remove button is needed to reach the question.
    auto view = sheet(QStringLiteral("owner"), circle);
    view->show();
    auto* name = view->findChild<QLabel*>(QStringLiteral("circleSheet.member.anon.name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), L10n::Members::unnamed());
    auto* remove = view->findChild<QPushButton*>(QStringLiteral("circleSheet.member.anon.remove"));
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    // The question does not have to exist as soon as the click returns, so it is polled before it
    // is read.
    ASSERT_TRUE(waitFor([&] { return view->question() != nullptr; }));
    EXPECT_EQ(view->question()->windowTitle(), L10n::Circle::Member::removeConfirm(L10n::Members::unnamed()));
}

// A member sees the people but cannot add them, and leaves the circle after
// confirming; the opener hears that the circle is gone.
TEST_F(CircleSheetTest, AMemberSeesPeopleAndLeaves)
{
    auto view = sheet(QStringLiteral("me"));
    view->show();
    // Runs the load to its end here; the events processed next give the sheet a chance to show the
    // rows that are looked up below.
    runTask(view->loadPeople());
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->canManage());
    EXPECT_EQ(view->people().size(), 2);
    // A null here is the expected result: for a member the button is not built at all, and the
    // managers-only element is present instead.
    EXPECT_EQ(view->findChild<QPushButton*>(QStringLiteral("circleSheet.addPerson")), nullptr);
    EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("circleSheet.managersOnly")), nullptr);
    EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("circleSheet.person.p2.linked")), nullptr);
    EXPECT_EQ(view->findChild<QPushButton*>(QStringLiteral("circleSheet.member.owner.remove")), nullptr);
    auto* leave = view->findChild<QPushButton*>(QStringLiteral("circleSheet.leave"));
    ASSERT_NE(leave, nullptr);
    QTest::mouseClick(leave, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return view->question() != nullptr; }));
    view->question()->findChild<QPushButton*>(QStringLiteral("circleSheet.confirmLeave.confirm"))->click();
    // The opener hears of it once the service has answered; the leave request is then the last one
    // sent.
    ASSERT_TRUE(waitFor([&] { return !gone.isEmpty(); }));
    EXPECT_EQ(gone.first().id, u"c1");
    EXPECT_EQ(service.paths().last(), u"api/v1/circles/c1/leave");
}

// The owner manages: removing a member changes the circle; a failure says so
// and keeps the circle as it was.
TEST_F(CircleSheetTest, TheOwnerRemovesAMemberAndSeesFailures)
{
    auto view = sheet(QStringLiteral("owner"));
    view->show();
    EXPECT_TRUE(view->canManage());
    // Called directly, so no question is asked; the confirmation has its own test above.
    view->removeMember(QStringLiteral("me"));
    ASSERT_TRUE(waitFor([&] { return !changed.isEmpty(); }));
    // Three members less one; the invited guest still counts as a member of the list.
    EXPECT_EQ(changed.last().members.size(), 2);
    // Replaced only after the removal has come through; from here on each request is refused.
    service.handler = [](const ZazorClient::Request&) {
        return ZazorClient::Response{403, R"({"error":{"code":"forbidden","message":"Not allowed"}})"};
    };
    view->rename(QStringLiteral("Home"));
    ASSERT_TRUE(waitFor([&] { return view->error().has_value(); }));
    // The sheet shows the message from the service's error body, not a text of its own.
    EXPECT_EQ(*view->error(), u"Not allowed");
    // The refused name must not stay in the sheet's circle, and busy() must be over so that
    // another change can be made.
    EXPECT_EQ(view->circle().name, u"Family");
    EXPECT_FALSE(view->busy());
}

// A manager opens the circle's look sheet; a drawing chosen there reaches
// the circle's opener.
TEST_F(CircleSheetTest, TheOwnerChangesTheCirclesLook)
{
    auto view = sheet(QStringLiteral("owner"));
    view->resize(520, 700);
    view->show();
    // A sheet for a plain member, which lives only for this statement, shows that the look button
    // is kept from those who do not manage.
    EXPECT_EQ(sheet(QStringLiteral("me"))->findChild<QPushButton*>(QStringLiteral("circleSheet.look")), nullptr);
    auto* look = view->findChild<QPushButton*>(QStringLiteral("circleSheet.look"));
    ASSERT_NE(look, nullptr);
    QTest::mouseClick(look, Qt::LeftButton);
    LookSheet* opened = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // The look sheet is searched for under all top-level windows, because it need not be a
        // child of this sheet. The first one found is kept while polling goes on.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!opened)
                opened = top->findChild<LookSheet*>();
        }
        return opened != nullptr;
    }));
    EXPECT_EQ(opened->model().owner(), LookOwner::circle(QStringLiteral("c1")));
    // family() sets no look, and a circle without one is shown as sunset.
    EXPECT_TRUE(opened->tile(LookPreset::sunset)->isChecked());
    // Set before the click, so that the change is answered with the new look rather than with the
    // fixture's general answer.
    service.handler = [](const ZazorClient::Request&) {
        return ZazorClient::Response{200, R"({"look":{"preset":"sea"}})"};
    };
    opened->tile(LookPreset::sea)->click();
    ASSERT_TRUE(waitFor([&] { return !changed.isEmpty(); }));
    // Checked first, because the next line reads through the optional.
    ASSERT_TRUE(changed.last().look.has_value());
    EXPECT_EQ(changed.last().look->preset, std::optional<QString>(QStringLiteral("sea")));
    EXPECT_EQ(service.paths().last(), u"api/v1/circles/c1");
}

TEST(PersonFigureRules, TheFigureFollowsKindLookAndTheWorldSwitch)
{
    Person pet;
    pet.kind = PersonKind::pet;
    Person child;
    child.kind = PersonKind::child;
    // Its kind is left at Person's default, and it has no avatar traits.
    Person adult;
    Person drawn;
    // Default traits are enough: what counts is that an avatar is set, not what it looks like.
    drawn.avatar = AvatarTraits();
    using S = PersonFigure::Shown;
    // A set avatar wins whether the world is on or off. Without one, a child changes from emoji to
    // the standard avatar when the world is on, and a pet has a figure of its own.
    for (const auto& [person, world, shown] : QList<std::tuple<Person, bool, S>>{
             {pet, false, S::pet}, {child, false, S::emoji}, {child, true, S::standardAvatar},
             {adult, false, S::emoji}, {drawn, false, S::avatar}, {drawn, true, S::avatar}})
        EXPECT_EQ(PersonFigure::shown(person, world), shown);
    EXPECT_EQ(PersonFigure::emoji(PersonKind::child), QStringLiteral(u"\U0001F9D2"));
    EXPECT_EQ(PersonFigure::emoji(PersonKind::adult), QStringLiteral(u"\U0001F642"));

    // A figure on screen follows the switch at once.
    PixelWorldSetting::setEnabled(false);
    // Made once while the switch is off and never rebuilt, so the later values prove that the
    // figure itself reacts to the switch.
    PersonFigure figure(child);
    EXPECT_EQ(figure.current(), S::emoji);
    PixelWorldSetting::setEnabled(true);
    EXPECT_EQ(figure.current(), S::standardAvatar);
    // Also leaves the shared setting off at the end of the test.
    PixelWorldSetting::setEnabled(false);
    EXPECT_EQ(figure.current(), S::emoji);
}

TEST(MemberTasks, OpenTasksAssignedToTheMemberInTheIsland)
{
    // Builds a task from the fields the rules look at; the status is open unless the last argument
    // says otherwise.
    auto item = [](const QString& id, const QString& space, const QString& assignee, std::optional<QDateTime> due,
                   ItemStatus status = ItemStatus::open) {
        Item made;
        made.id = id;
        made.spaceId = space;
        made.status = status;
        made.dueAt = due;
        made.assigneeId = assignee;
        return made;
    };
    const QDateTime day(QDate(2026, 5, 1), QTime(9, 0), Qt::UTC);
    // Deliberately out of order, with one task of another member and one already done, so that
    // both sorting and filtering are visible in the results.
    const QList<Item> open{item("late", "s1", "u1", day.addDays(2)), item("undated", "s1", "u1", std::nullopt),
                           item("soon", "s2", "u1", day), item("other", "s1", "u2", day),
                           item("done", "s1", "u1", day, ItemStatus::done)};
    auto ids = [](const QList<Item>& items) {
        QStringList out;
        for (const Item& item : items)
            out.append(item.id);
        return out;
    };
    // An empty island id means all islands. The order is by due date, 1 May before 3 May, and
    // tasks without a date come last.
    EXPECT_EQ(ids(MemberTasksSheet::tasksOf(open, "u1", QString())), QStringList({"soon", "late", "undated"}));
    EXPECT_EQ(ids(MemberTasksSheet::tasksOf(open, "u1", "s1")), QStringList({"late", "undated"}));
    // The counterpart of the list above: the member's open tasks outside s1, so the two lists
    // share no task.
    EXPECT_EQ(ids(MemberTasksSheet::tasksElsewhere(open, "u1", "s1")), QStringList({"soon"}));
}

TEST(FreeNow, NamesMembersWithNoBusySpanNow)
{
    FamilyCircle circle = family();
    Components::Schemas::CircleBusy busy;
    const QDateTime now(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    // Builds one person's busy spans; each span is a pair of start and end.
    auto person = [](const QString& id, QList<Components::Schemas::BusySpan> spans) {
        Components::Schemas::CircleBusy::PeoplePayloadPayload made;
        made.userId = id;
        made.spans = std::move(spans);
        return made;
    };
    // The owner's meeting ended exactly now: free. "me" is the user; the
    // invited member is not named.
    busy.people = {person("owner", {{now.addSecs(-3600), now}}), person("me", {}), person("guest", {})};
    // A span does not include its end: 11:00 to 12:00 leaves the owner free at 12:00. Of the three
    // people only the owner is named.
    EXPECT_EQ(FreeNowLine::freeNames({circle}, {{circle.id, busy}}, "me", now), QStringList({"owner"}));
    EXPECT_TRUE(FreeNowLine::busyTexts({circle}, {{circle.id, busy}}, "me", now).isEmpty());
    // Busy until the end of the stretch that holds now, which runs on
    // through a meeting that follows at once.
    const QDateTime end = now.addSecs(3600);
    // At 12:00 the first span, 11:59 to 12:01, holds now. The second starts at 12:01 and runs to
    // 13:00, so the stretch ends at 13:00, not 12:01.
    busy.people = {person("owner", {{now.addSecs(-60), now.addSecs(60)}, {now.addSecs(60), end}})};
    EXPECT_TRUE(FreeNowLine::freeNames({circle}, {{circle.id, busy}}, "me", now).isEmpty());
    // Formatted the same way as the line under test, so the expectation does not depend on how the
    // language or the time zone writes 13:00.
    const QString time = L10n::Formatter().time(end);
    EXPECT_EQ(FreeNowLine::busyTexts({circle}, {{circle.id, busy}}, "me", now),
              QStringList({QStringLiteral("owner until %1").arg(time)}));
    // Without busy data for a circle nobody in it is called free: not knowing is not the same as
    // having no spans.
    EXPECT_TRUE(FreeNowLine::freeNames({circle}, {}, "me", now).isEmpty());
    EXPECT_EQ(FreeNowLine::line({"Aida"}, {}), "Free now: Aida");
    EXPECT_EQ(FreeNowLine::line({}, {"Timur until 15:00"}), "Busy: Timur until 15:00");
    // The separator appears only when both parts are present; a missing part leaves no label
    // behind, and with neither the line is empty.
    EXPECT_EQ(FreeNowLine::line({"Aida", "Dana"}, {"Timur until 15:00"}),
              QStringLiteral(u"Free now: Aida, Dana \u00B7 Busy: Timur until 15:00"));
    EXPECT_TRUE(FreeNowLine::line({}, {}).isEmpty());
}

}  // namespace circle_sheet_test
