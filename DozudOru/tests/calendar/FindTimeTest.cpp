/*
 * Checks the search for a common free time in a circle and the switches by which people share
 * their busy times. A scripted service answers the requests and a manual clock drives the repeated
 * ones, so the windows and request counts are exact. The model picks a circle, loads its busy
 * spans, and derives from them the windows, marks, poll and invitation; its sheet shows the people
 * as switches. The sharing section sends a change to the service and takes it back if refused. The
 * last test holds such a change open while its sheet closes.
 */
#include "DozudOru/calendar/busy/BusySharingSection.h"
#include "DozudOru/calendar/busy/BusySharingSheet.h"
#include "DozudOru/calendar/busy/FindTimeModel.h"
#include "DozudOru/calendar/busy/FindTimeSheet.h"
#include "DozudOru/tests/MainTabTestSupport.h"

#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "platform/async/SharedOutcome.h"
#include "testing/RunTask.h"

#include <QtCore/QJsonArray>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace find_time_test {

using namespace main_tab_test_support;
using CircleBusyMath::Span;

// Thursday 2026-01-15, 09:00 UTC: the manual clock's start.
const QDateTime nine(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC);

// Sharing has three states here: yes, no, or no value at all. The shown name is the id in
// capitals, which is why labels below read "A, B".
FamilyCircleMember member(const QString& id, std::optional<bool> shares, const QString& status = "active")
{
    return {id, CircleRole::member, {}, id.toUpper(), {}, status, shares};
}

FamilyCircle circle(const QString& id, QList<FamilyCircleMember> members, const QString& kind = "family")
{
    FamilyCircle made;
    made.id = id;
    made.kind = kind;
    made.name = id.toUpper();
    made.members = std::move(members);
    return made;
}

class FindTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        test.startLocal();
        me = test.session.user()->id;
        // "a" is busy at noon and at five every day: three windows a day.
        service.handler = [](const ZazorClient::Request& request) -> ZazorClient::Response {
            // Busy from 12:00 to 13:00 and from 17:00 to 18:00, which leaves gaps before noon,
            // between 13:00 and 17:00, and after 18:00. The days start at the clock's own date, so
            // they fall into the seven-day answer.
            QJsonArray busy;
            for (int day = 0; day < 7; ++day) {
                for (int hour : {12, 17}) {
                    const QDateTime start(nine.date().addDays(day), QTime(hour, 0), Qt::UTC);
                    busy.append(QJsonObject{{"start", ZazorClient::encodeDate(start)},
                                            {"end", ZazorClient::encodeDate(start.addSecs(3600))}});
                }
            }
            QJsonArray people;
            for (const char* id : {"a", "b", "c"})
                people.append(QJsonObject{{"userId", id}, {"spans", id == QLatin1String("a") ? busy : QJsonArray()}});
            const QJsonObject answer{{"from", ZazorClient::encodeDate(nine)},
                                     {"to", ZazorClient::encodeDate(nine.addDays(7))},
                                     {"people", people},
                                     {"mine", QJsonArray()},
                                     {"sharing", true}};
            // Reads succeed and changes fail, so one handler serves both the search tests and the
            // refused change.
            if (request.method == "PUT")
                return {503, "{}"};
            return {200, QJsonDocument(answer).toJson()};
        };
    }

    ScriptedService service;
    // Built from the service's transport, so the service has to be declared before it.
    TestSession test{service.transport()};
    QString me;
};

TEST_F(FindTime, ChoosesTheShareableCircleAndLimitsRowsMarksAndPeople)
{
    Space island;
    island.owner = {"circle", "c2"};
    // Three candidates, one of them usable: "solo" is named as the preferred circle but is of the
    // solo kind, the other person in "c1" is only invited, and "c2" has others who joined and
    // share.
    const QList<FamilyCircle> circles = {
        circle("solo", {member(me, true), member("a", true)}, "solo"),
        circle("c1", {member(me, true), member("x", true, "invited")}),
        circle("c2", {member(me, false), member("a", true), member("b", true), member("c", std::nullopt)}),
    };
    FindTimeModel model(test.session, test.clock, circles, {island}, QString("solo"));
    model.start();
    ASSERT_TRUE(model.currentCircle());
    EXPECT_EQ(model.currentCircle()->id, "c2") << "a solo circle is never offered";
    // "c" has no sharing value and is therefore not among the needed people.
    EXPECT_EQ(model.neededIds(), QStringList({"a", "b"}));
    // Neither this user nor "c" shares in this circle, yet one person is counted.
    EXPECT_EQ(model.notSharing().size(), 1);
    EXPECT_EQ(service.count("api/v1/circles/c2/busy"), 1);

    const auto shown = model.shownWindows();
    // Three gaps a day over seven days give far more windows than the rows shown.
    ASSERT_EQ(shown.size(), 6) << "seven days of windows, six rows";
    EXPECT_EQ(shown.first(), *model.best());
    // The best window leads the list and must not turn up again at its own place in time.
    EXPECT_EQ(shown.count(*model.best()), 1);

    model.setMinutes(30);
    const auto windows = model.windows();
    // Nine toggles are enough to reach the limit of the poll; marks past it are not taken.
    for (int i = 0; i < 9; ++i)
        model.toggleMark(windows[i]);
    const auto polls = model.pollWindows();
    ASSERT_EQ(polls.size(), FindTimeModel::maxPollWindows);
    EXPECT_EQ(polls.first().end, polls.first().start.addSecs(1800)) << "cut to the meeting's length";
    EXPECT_FALSE(model.canMark(windows[9]));
    // At the limit a window that is already marked stays open to the toggle, since it can still be
    // unmarked; a new one is refused.
    EXPECT_TRUE(model.canMark(windows[0]));
    EXPECT_TRUE(model.canPoll());

    model.setNeeded("a", false);
    const auto pick = model.pick(windows[0]);
    // This user comes first in the pick although not listed among the needed people, and "a" is
    // gone after being switched off.
    EXPECT_EQ(pick.userIds, QStringList({me, "b"}));
    EXPECT_EQ(pick.circleId, "c2");
    EXPECT_TRUE(model.canInvite());

    // The manual clock moves past the minute without waiting. The total of two also shows that
    // changing the length, the marks or the needed people in between sent no request of its own.
    test.clock.advance(std::chrono::seconds(61));
    EXPECT_EQ(service.count("api/v1/circles/c2/busy"), 2) << "asked again after a minute";
    model.stop();
}

// Each other person of the circle has a switch: on while needed, and
// switching it off leaves them out of the search.
TEST_F(FindTime, EachPersonIsASwitchThatLeavesThemOut)
{
    const QList<FamilyCircle> circles = {circle("c1", {member(me, true), member("a", true), member("b", true)})};
    FindTimeSheet sheet(new FindTimeModel(test.session, test.clock, circles, {}, QString()), {}, {});
    sheet.show();
    // Gives the event loop a turn before the switches are looked up.
    QTest::qWait(0);
    auto* a = sheet.findChild<QCheckBox*>(QStringLiteral("calendar.findTime.person.a"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->property("zazorSwitch").toBool()) << "drawn as a switch";
    EXPECT_TRUE(a->isChecked());
    a->click();
    // The click has to reach the model and not just the box: "a" is off there, and the search is
    // left with "b".
    EXPECT_TRUE(sheet.model()->isOff("a"));
    EXPECT_EQ(sheet.model()->neededIds(), QStringList{"b"});
}

TEST_F(FindTime, ASharingChangeShowsAtOnceAndFlipsBackWhenRefused)
{
    const QList<FamilyCircle> circles = {circle("c1", {member(me, false), member("a", true), member("b", true)}),
                                         circle("c2", {member(me, false), member("a", false, "left")})};
    BusySharingSection section(test.session, circles, true);
    EXPECT_FALSE(section.findChild<QCheckBox*>("busySharing.c2")) << "one member who joined is no circle to share";
    auto* toggle = section.findChild<QCheckBox*>("busySharing.c1");
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->property("zazorSwitch").toBool()) << "a switch";
    EXPECT_EQ(section.findChild<QLabel*>("sharers")->text(), "Sharing: A, B");

    // Run to its end before the checks, so they see the state after the 503 answer: the failure is
    // flagged, the switch is off again and can be used once more.
    auto change = section.change("c1", true);
    runTask(std::move(change));
    // Proves that the change really went out, as the switch ends up where it began.
    EXPECT_EQ(service.lastBody("api/v1/circles/c1/busy-sharing"), QJsonObject({{"enabled", true}}));
    EXPECT_TRUE(section.failed());
    EXPECT_FALSE(section.shown("c1")) << "refused: back to what it was";
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_FALSE(section.saving());
}

// A change of sharing whose saving the test lets through; every other
// request finds nothing.
QCoro::Task<ZazorClient::Response> heldSharing(SharedOutcome<bool> gate, ZazorClient::Request request)
{
    if (request.method == "PUT") {
        // The gate and the request are taken by value, so the coroutine has its own copies while
        // it is suspended here.
        co_await gate;
        co_return ZazorClient::Response{200, R"({"enabled":true})"};
    }
    co_return ZazorClient::Response{404, R"({"error":{}})"};
}

// Done and Escape close the sharing sheet also while a change is saved;
// the change still ends and the opener still reloads the circles.
TEST(BusySharingSheetClosing, TheSheetEndsWhenAskedWhileAChangeSaves)
{
    L10n::configure(QStringLiteral("en"), {});
    const QList<FamilyCircle> circles = {circle("c1", {member("u1", false), member("a", true)})};
    for (const bool escape : {false, true}) {
        // A new gate for each pass, because the first one is already resolved when the second pass
        // begins. The copy in the transport shares its outcome with this one.
        SharedOutcome<bool> gate;
        TestSession held([gate](ZazorClient::Request request) { return heldSharing(gate, std::move(request)); });
        held.startLocal();
        int reloads = 0;
        QWidget window;
        window.resize(800, 700);
        window.show();
        SheetHost host(&window);
        host.present("sharing", [&]() -> QWidget* {
            return new BusySharingSheet(held.session, circles, [&reloads]() -> QCoro::Task<> {
                ++reloads;
                co_return;
            });
        });
        ASSERT_NE(host.dialog(), nullptr);
        auto* toggle = host.dialog()->findChild<QCheckBox*>("busySharing.c1");
        ASSERT_NE(toggle, nullptr);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCoreApplication::processEvents();
        // The test depends on this: if the change were not in flight here, closing the sheet would
        // prove nothing about saving.
        ASSERT_FALSE(toggle->isEnabled()) << "saving";
        if (escape)
            QTest::keyClick(host.dialog(), Qt::Key_Escape);
        else
            QTest::mouseClick(host.dialog()->findChild<QAbstractButton*>("busySharing.done"), Qt::LeftButton);
        // Several turns of the event loop, since closing may take more than one step to settle.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_FALSE(host.isPresented()) << (escape ? "Escape" : "Done");
        // The answer arrives only after the sheet is gone, so the change has to finish and call
        // the reload without it, exactly once.
        gate.resolve(true);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(reloads, 1) << (escape ? "Escape" : "Done");
    }
}

}  // namespace find_time_test
