/*
 * Exercises the widgets that show busy times: the bar for everybody, the bar for one circle, and
 * the line of free times for one member. The fixture starts a local session, notes the user's id
 * and the clock's time, and scripts a service that answers reads with a week of spans and refuses
 * each PUT. Tests hand data to a bar, or let the free line ask for it, then find child widgets by
 * object name and click them. What comes back is read from signals, callbacks, stored defaults and
 * the request counter.
 */
#include "DozudOru/calendar/busy/BusyHue.h"
#include "DozudOru/calendar/busy/CapsuleChip.h"
#include "DozudOru/calendar/busy/CircleBusyBar.h"
#include "DozudOru/calendar/busy/FreeLineView.h"
#include "DozudOru/calendar/busy/PeopleBusyBar.h"
#include "DozudOru/tests/MainTabTestSupport.h"

#include "l10n/engine/L10n.h"
#include "l10n/generated/Calendar.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonArray>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace busy_bars_test {

using namespace main_tab_test_support;

// The values are positional and must follow the field order of FamilyCircleMember. The name is the
// id in capitals, so "b" is displayed as "B", which the label checks below rely on.
FamilyCircleMember member(const QString& id, std::optional<bool> shares)
{
    return {id, CircleRole::member, {}, id.toUpper(), {}, QStringLiteral("active"), shares};
}

FamilyCircle circleOf(QList<FamilyCircleMember> members)
{
    FamilyCircle made;
    made.id = QStringLiteral("c1");
    made.kind = QStringLiteral("family");
    made.name = QStringLiteral("Family");
    made.members = std::move(members);
    return made;
}

class BusyBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        test.startLocal();
        // Only read after startLocal(), because the user is dereferenced without a check.
        me = test.session.user()->id;
        start = test.clock.now();
        // "a" is busy for the first hour from now, every day of the week.
        service.handler = [this](const ZazorClient::Request& request) -> ZazorClient::Response {
            // Counted before the method is looked at, so refused PUTs count too. The free line
            // test uses this to prove that nothing was asked.
            ++requests;
            QJsonArray busy;
            for (int day = 0; day < 7; ++day)
                busy.append(QJsonObject{{"start", ZazorClient::encodeDate(start.addDays(day))},
                                        {"end", ZazorClient::encodeDate(start.addDays(day).addSecs(3600))}});
            // Turning sharing on goes through here and fails, while reads keep working.
            if (request.method == "PUT")
                return {503, "{}"};
            // The range runs seven days from the fixture's start, whatever range was asked for.
            // "mine" is empty, so only the spans of "a" can take time away.
            const QJsonObject answer{{"from", ZazorClient::encodeDate(start)},
                                     {"to", ZazorClient::encodeDate(start.addDays(7))},
                                     {"people", QJsonArray{QJsonObject{{"userId", "a"}, {"spans", busy}}}},
                                     {"mine", QJsonArray()},
                                     {"sharing", true}};
            return {200, QJsonDocument(answer).toJson()};
        };
    }

    // isVisibleTo() asks whether the child would show if the widget itself were shown, so children
    // hidden on their own are left out even though findChildren() returns them. The default null
    // name matches every child of type T.
    template <class T> static QList<T*> visible(const QWidget& widget, const QString& name = QString())
    {
        QList<T*> out;
        for (T* child : widget.findChildren<T*>(name))
            if (child->isVisibleTo(&widget))
                out << child;
        return out;
    }

    ScriptedService service;
    // Built from the service's transport, so it has to be declared after the service.
    TestSession test{service.transport()};
    QString me;
    QDateTime start;
    int requests = 0;
};

// Everyone's bar: the layer switch, then one chip per person that hides or
// shows them; while the layer is on and nothing is known, a note instead.
TEST_F(BusyBars, PeopleChipsHideAndShowTheirPersonAndTheLayerSwitchesOff)
{
    PeopleBusyBar bar;
    QSignalSpy hidden(&bar, &PeopleBusyBar::hiddenChanged);
    QSignalSpy shown(&bar, &PeopleBusyBar::shownChanged);
    const QList<BusyPerson> people{{"u1", "Aru", 10, {}}, {"u2", "Dana", 130, {}}};
    // The flags say that the answer is known and that the layer is on; the last argument is the
    // set of hidden ids.
    bar.set(people, false, true, {"u2"});
    bar.show();
    auto* aru = bar.findChild<CapsuleChip*>("calendar.peopleBusy.u1");
    auto* dana = bar.findChild<CapsuleChip*>("calendar.peopleBusy.u2");
    ASSERT_TRUE(aru && dana);
    // A chip is named after what a click will do: a shown person reads "hide", a hidden one
    // "show".
    EXPECT_EQ(aru->accessibleName(), L10n::Calendar::Busy::hide(QStringLiteral("Aru")));
    EXPECT_EQ(dana->accessibleName(), L10n::Calendar::Busy::show(QStringLiteral("Dana")));
    aru->click();
    ASSERT_EQ(hidden.size(), 1);
    // The signal carries the whole new set, not just the id that changed: {"u2"} plus "u1".
    EXPECT_EQ(hidden.last().at(0).value<QSet<QString>>(), (QSet<QString>{"u1", "u2"}));
    dana->click();
    // The bar works from the set last passed to set() and does not remember its own clicks.
    // Without a new set() after the first click it still holds {"u2"}, so taking out "u2" leaves
    // nothing, not {"u1"}.
    EXPECT_EQ(hidden.last().at(0).value<QSet<QString>>(), QSet<QString>());
    bar.findChild<CapsuleChip*>("calendar.peopleBusy")->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_FALSE(shown.first().at(0).toBool());

    bar.set(people, true, true, {});
    EXPECT_NE(bar.findChild<QLabel*>("calendar.peopleBusy.unknown"), nullptr);
    EXPECT_TRUE(visible<CapsuleChip>(bar, "calendar.peopleBusy.u1").isEmpty());
    bar.set(people, false, false, {});
    EXPECT_TRUE(visible<CapsuleChip>(bar, "calendar.peopleBusy.u1").isEmpty()) << "no chips while the layer is off";
}

// A circle's bar offers to share once somebody else shares and the user
// does not, until the hint is dismissed for that circle; a failed enabling
// only gives the button back.
TEST_F(BusyBars, TheSharingHintIsDueUntilDismissedAndAFailureGivesTheButtonBack)
{
    int changed = 0;
    CircleBusyBar bar(test.session, test.defaults, [&changed]() -> QCoro::Task<> {
        ++changed;
        co_return;
    });
    // The user does not share and "a" does, which makes the hint due; "b" is there for the "not
    // sharing" label.
    bar.set(circleOf({member(me, false), member("a", true), member("b", false)}), {{"a", "A", 40, {}}}, false, true);
    bar.show();
    EXPECT_TRUE(bar.hintDue());
    EXPECT_NE(bar.findChild<QWidget*>("calendar.busyHint"), nullptr);
    QStringList labels;
    for (const QLabel* label : visible<QLabel>(bar))
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("B · ") + L10n::Calendar::Busy::notSharing()));

    bar.findChild<QPushButton*>("calendar.busyHint.enable")->click();
    // The click only starts the request, so the test waits for the refusal to arrive before it
    // looks at the button.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar.enabling(); }, eventWaitMs));
    EXPECT_EQ(changed, 0) << "the service refused";
    EXPECT_TRUE(bar.findChild<QPushButton*>("calendar.busyHint.enable")->isEnabled());

    bar.dismiss();
    EXPECT_FALSE(bar.hintDue());
    // Dismissed circles are stored as one comma-separated string of ids, so a single id stands
    // alone.
    EXPECT_EQ(test.defaults.value("calendar.busyHintDismissed").toString(), QStringLiteral("c1"));
    // Empty parts between or around the commas are skipped, not returned as blank ids.
    EXPECT_EQ(CircleBusyBar::dismissedIds(",c1,,c2,"), (QStringList{"c1", "c2"}));

    // Nobody else shares, or the user already does: no hint.
    CircleBusyBar other(test.session, test.defaults, {});
    other.set(circleOf({member(me, false), member("b", false)}), {}, false, true);
    EXPECT_FALSE(other.hintDue());
    other.set(circleOf({member(me, true), member("a", true)}), {}, false, true);
    EXPECT_FALSE(other.hintDue());
}

// The free line of one member: nothing for a stranger, a note and no
// request for one who does not share, and for one who does a warning when
// the proposed slot is busy, then their next free windows as chips that
// pick a slot of the meeting's length.
TEST_F(BusyBars, TheFreeLineWarnsOfABusySlotAndItsChipsPickAFreeOne)
{
    QList<std::pair<QDateTime, QDateTime>> picked;
    const auto onPick = [&picked](const QDateTime& from, const QDateTime& to) { picked.append({from, to}); };
    const FamilyCircle circle = circleOf({member(me, true), member("a", true), member("b", false)});

    FreeLineView stranger(test.session, test.clock, circle, "z", 30, std::nullopt, onPick);
    stranger.show();
    EXPECT_TRUE(visible<QLabel>(stranger).isEmpty());

    FreeLineView hidden(test.session, test.clock, circle, "b", 30, std::nullopt, onPick);
    hidden.show();
    // Gives queued work a chance to run, so that a request started by show() would already be in
    // the count below.
    QCoreApplication::processEvents();
    auto* note = hidden.findChild<QLabel*>("freeLine.notSharing");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), L10n::Calendar::Busy::personHidden(QStringLiteral("B")));
    EXPECT_EQ(requests, 0);

    // The meeting takes 30 minutes and the proposed slot is minutes 30 to 60 from the start,
    // inside the busy first hour, so the warning is due.
    FreeLineView line(test.session, test.clock, circle, "a", 30,
                      FreeLineView::Slot{start.addSecs(1800), start.addSecs(3600)}, onPick);
    line.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visible<CapsuleChip>(line, "freeLine.chip").isEmpty(); }, eventWaitMs));
    EXPECT_EQ(requests, 1);
    auto* warning = line.findChild<QLabel*>("freeLine.busyAt");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->text(), L10n::Calendar::Busy::busyAt(QStringLiteral("A")));
    const QList<CapsuleChip*> chips = visible<CapsuleChip>(line, "freeLine.chip");
    ASSERT_FALSE(chips.isEmpty());
    EXPECT_LE(chips.size(), FreeLineView::maxChips);
    EXPECT_EQ(line.findChild<QLabel*>("freeLine.headline")->text(), L10n::Calendar::Busy::freeLine(QStringLiteral("A")));
    chips.first()->click();
    ASSERT_EQ(picked.size(), 1);
    // The chip hands over 30 minutes, or 1800 seconds, and not the whole free window it stands
    // for.
    EXPECT_EQ(picked.first().first.secsTo(picked.first().second), 1800);
    EXPECT_GE(picked.first().first, start.addSecs(3600)) << "the first free time is after the busy hour";
}

}  // namespace busy_bars_test
