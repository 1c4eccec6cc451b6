/*
 * Checks the rules behind goals and the texts that describe them, from the stage of a goal's
 * beacon to the request body the creation form sends. Small builders make goals, steps, circles
 * and islands in memory, and each test changes just the fields its rule depends on. Texts are
 * compared as whole English strings, so their wording, separators and order are part of what is
 * checked. Several rules feed one another: typed savings become a state the form looks at, and an
 * island that could not be preselected is an empty id that blocks adding a step or creating a
 * goal.
 */
#include "ZazorKit/goals/GoalRules.h"
#include "ZazorKit/goals/GoalText.h"
#include "l10n/engine/L10n.h"

#include <gtest/gtest.h>

namespace goal_rules_test {

using Components::Schemas::Assignee;
using Components::Schemas::Goal;
using Components::Schemas::GoalStep;
using Components::Schemas::NewGoalStep;
using Savings = GoalRules::Savings;

class GoalRulesTest : public ::testing::Test {
protected:
    // The expected texts are English literals, so the language is set again before each test,
    // whatever ran earlier in the same process.
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }
};

// By default an open goal of u1 on island A with no progress known. The pair is done and total,
// and leaving it out is a different case from 0 of 0.
Goal goal(std::optional<std::pair<int, int>> progress = std::nullopt,
          Goal::StatusPayload status = Goal::StatusPayload::open)
{
    Goal g;
    g.id = QStringLiteral("g1");
    g.spaceId = QStringLiteral("A");
    g.ownerId = QStringLiteral("u1");
    g.title = QStringLiteral("Pass the exam");
    g.status = status;
    if (progress)
        g.progress = Goal::ProgressPayload{progress->first, progress->second};
    return g;
}

GoalStep step(const QString& id, const QString& space, QList<Assignee> assignees = {}, bool done = false)
{
    // Filled by position, so the order has to match the fields of GoalStep.
    return {id, QStringLiteral("Step ") + id, space, std::move(assignees), done, std::nullopt, QStringLiteral("u1")};
}

// Alias and name are both optional because the name rules depend on which of them is present. The
// status matters to the list of people offered for a step, which leaves an invited member out.
FamilyCircleMember member(const QString& id, std::optional<QString> alias, std::optional<QString> name,
                          const QString& status = QStringLiteral("active"))
{
    FamilyCircleMember m;
    m.userId = id;
    m.alias = std::move(alias);
    m.name = std::move(name);
    m.status = status;
    return m;
}

FamilyCircle circle(const QString& id, const QString& name, QList<FamilyCircleMember> members)
{
    FamilyCircle c;
    c.id = id;
    c.name = name;
    c.members = std::move(members);
    return c;
}

// The owner kind is "user" or "circle", and the owner id is then a user's or a circle's. The mode
// "private" keeps an island out of the preselection even when the user owns it.
Space space(const QString& id, const QString& ownerKind, const QString& ownerId, const QString& encMode = "standard")
{
    Space s;
    s.id = id;
    s.name = QStringLiteral("Island ") + id;
    s.owner = {ownerKind, ownerId};
    s.encMode = encMode;
    return s;
}

TEST_F(GoalRulesTest, BeaconStageFollowsStatusThenProgress)
{
    struct Case {
        std::optional<std::pair<int, int>> progress;
        Goal::StatusPayload status;
        int stage;
    };
    // Stage 0 is nothing done, 3 is everything done, and 40 % divides 1 from 2: 1 of 3 is 33 % and
    // gives 1. A total of 0 gives stage 0 and must not be divided by. Archived does not override
    // progress the way reached does, so 6 of 5 is stage 3 through its count.
    const QList<Case> cases{
        {std::pair{1, 5}, Goal::StatusPayload::reached, 3},  // reached wins over progress
        {std::nullopt, Goal::StatusPayload::open, 1},        // no progress known: started
        {std::pair{0, 0}, Goal::StatusPayload::open, 0},
        {std::pair{0, 5}, Goal::StatusPayload::open, 0},
        {std::pair{1, 3}, Goal::StatusPayload::open, 1},
        {std::pair{2, 5}, Goal::StatusPayload::open, 2},  // exactly 40 %
        {std::pair{5, 5}, Goal::StatusPayload::open, 3},
        {std::pair{6, 5}, Goal::StatusPayload::archived, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GoalRules::beaconStage(goal(c.progress, c.status)), c.stage)
            << (c.progress ? c.progress->first : -1) << "/" << (c.progress ? c.progress->second : -1);
}

TEST_F(GoalRulesTest, ContributionSharesAndPalette)
{
    // No value and an empty list mean different things here: without progress, or with a total of
    // 0, there is no track to draw.
    EXPECT_FALSE(GoalRules::contributionShares(goal()).has_value());
    EXPECT_FALSE(GoalRules::contributionShares(goal(std::pair{0, 0})).has_value());
    // Progress without contributions: the bare track.
    EXPECT_EQ(GoalRules::contributionShares(goal(std::pair{3, 4})), QList<double>());
    Goal g = goal(std::pair{3, 4});
    g.contributions = QList<Goal::ContributionsPayloadPayload>{{"u1", 2}, {"u2", 1}};
    // Shares are parts of the total, not of what is done: 2 of 4 and 1 of 4 leave the last quarter
    // of the track bare. Both fractions are exact in binary, so comparing doubles for equality
    // works.
    EXPECT_EQ(GoalRules::contributionShares(g), (QList<double>{0.5, 0.25}));
    EXPECT_EQ(GoalRules::paletteIndex(4), 4);
    EXPECT_EQ(GoalRules::paletteIndex(5), 0);  // the sixth contributor starts the palette again
}

TEST_F(GoalRulesTest, NamesOwnerLineAndTitle)
{
    // u2 is in both circles on purpose, nameless in the first and Bob in the second, to show that
    // the search does not go on for a better name.
    const QList<FamilyCircle> circles{
        circle("c1", "Family", {member("u1", "Mum", "Anna"), member("u2", std::nullopt, std::nullopt)}),
        circle("c2", "Work", {member("u2", std::nullopt, "Bob"), member("u3", std::nullopt, "Cid")}),
    };
    // The alias goes before the name, so u1 reads Mum and not Anna; u3 has no alias and falls back
    // to the name.
    EXPECT_EQ(GoalText::name("u1", circles), u"Mum");
    EXPECT_EQ(GoalText::name("u2", circles), u"—");  // the first match decides, even without a name
    EXPECT_EQ(GoalText::name("u3", circles), u"Cid");
    EXPECT_EQ(GoalText::name("u9", circles), u"—");
    EXPECT_EQ(GoalText::name("u1", {}), u"—");

    Goal g = goal(std::pair{2, 5});
    EXPECT_EQ(GoalText::owner(g, circles), u"Mine");
    g.circleId = QStringLiteral("c2");
    EXPECT_EQ(GoalText::owner(g, circles), u"Shared · Work");
    // A circle that is not in the list still reads as shared, with a dash in place of its name.
    g.circleId = QStringLiteral("c9");
    EXPECT_EQ(GoalText::owner(g, circles), u"Shared · —");
    // The helper view wins over the circle: circleId is still set, yet the line names the owner
    // instead.
    g.viewer = Goal::ViewerPayload::helper;
    EXPECT_EQ(GoalText::owner(g, circles), u"Helping Mum");

    EXPECT_EQ(GoalText::title(g, circles), u"Pass the exam");
    g.title = QString();
    EXPECT_EQ(GoalText::title(g, circles), QString());  // empty is a title
    // Only a title that is absent is replaced by a text built from the owner's name.
    g.title.reset();
    EXPECT_EQ(GoalText::title(g, circles), u"Help Mum");
}

TEST_F(GoalRulesTest, MetaLineAndStepLabel)
{
    // The parts come in a fixed order: owner, progress, due day, status. A missing part takes its
    // separator with it, and an open goal gets no status word, as the next two cases show.
    Goal g = goal(std::pair{1, 5}, Goal::StatusPayload::reached);
    EXPECT_EQ(GoalText::meta(g, {}), u"Mine · 1 of 5 · Reached");
    g = goal(std::pair{0, 0});
    EXPECT_EQ(GoalText::meta(g, {}), u"Mine · 0 of 0");
    g = goal(std::nullopt, Goal::StatusPayload::archived);
    // Noon in the machine's own zone, stored as UTC; read back in that zone it is March 14
    // wherever the test runs.
    g.dueAt = QDateTime(QDate(2026, 3, 14), QTime(12, 0), Qt::LocalTime).toUTC();
    EXPECT_EQ(GoalText::meta(g, {}), u"Mine · by Mar 14 · Archived");

    // The line has three forms: the title alone for the owner, the title with the owner's name for
    // a helper, and just the name when there is no title. With no circles passed in, the name is a
    // dash.
    g = goal();
    EXPECT_EQ(GoalText::stepOf(g, {}), u"→ goal: Pass the exam");
    g.viewer = Goal::ViewerPayload::helper;
    EXPECT_EQ(GoalText::stepOf(g, {}), u"→ —’s goal: Pass the exam");
    g.title.reset();
    EXPECT_EQ(GoalText::stepOf(g, {}), u"→ help —");
}

TEST_F(GoalRulesTest, StepsByIslandAndWhatTheDetailOffers)
{
    Goal g = goal(std::pair{3, 3});
    EXPECT_EQ(GoalRules::nextStepSpace(g), u"A");  // no steps: the goal's own island
    g.steps = {step("1", "A"), step("2", "B"), step("3", "A"), step("4", "C")};
    // Groups follow the first appearance of their island, and steps keep their order inside a
    // group. Step 3 joins step 1 under A although step 2 on B lies between them.
    const QList<GoalRules::IslandGroup> groups = GoalRules::stepsByIsland(g);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].spaceId, u"A");
    EXPECT_EQ(groups[0].steps.size(), 2);
    EXPECT_EQ(groups[0].steps[1].itemId, u"3");
    EXPECT_EQ(groups[1].spaceId, u"B");
    EXPECT_EQ(groups[2].spaceId, u"C");
    // The next step is offered the island of the last step, here step 4 on C, and not the goal's
    // own island A.
    EXPECT_EQ(GoalRules::nextStepSpace(g), u"C");

    // The hint needs an open goal with all of its steps done and at least one step: 3 of 3 shows
    // it, while 0 of 0, a goal already reached and unknown progress do not.
    EXPECT_TRUE(GoalRules::showsCloseHint(g));
    EXPECT_FALSE(GoalRules::showsCloseHint(goal(std::pair{0, 0})));
    EXPECT_FALSE(GoalRules::showsCloseHint(goal(std::pair{3, 3}, Goal::StatusPayload::reached)));
    EXPECT_FALSE(GoalRules::showsCloseHint(goal()));

    const QList<FamilyCircle> circles{circle("c1", "Family", {member("u1", "Mum", "Anna")})};
    // Assignees of the kind person add nothing to the text, not even a dash, so a step with only
    // such an assignee gives an empty string. An unknown user does add a dash.
    EXPECT_EQ(GoalRules::assigneeNames(step("5", "A", {{Assignee::KindPayload::person, "p1"}}), circles), QString());
    EXPECT_EQ(GoalRules::assigneeNames(step("5", "A", {{Assignee::KindPayload::user, "u1"},
                                                       {Assignee::KindPayload::person, "p1"},
                                                       {Assignee::KindPayload::user, "u9"}}),
                                       circles),
              u"Mum, —");
}

TEST_F(GoalRulesTest, AnIslandListsItsGoalsAndGoalsWithAStepOnItOnce)
{
    Goal own = goal();
    own.id = QStringLiteral("own");
    // This goal lives on B but has two steps on A, so it must be listed under A, and once rather
    // than once per step.
    Goal visiting = goal();
    visiting.id = QStringLiteral("visiting");
    visiting.spaceId = QStringLiteral("B");
    visiting.steps = {step("1", "A"), step("2", "A")};
    Goal elsewhere = goal();
    elsewhere.id = QStringLiteral("elsewhere");
    elsewhere.spaceId = QStringLiteral("B");
    elsewhere.steps = {step("3", "C")};
    QStringList ids;
    for (const Goal& each : GoalRules::inSpace({own, visiting, elsewhere}, "A"))
        ids.append(each.id);
    EXPECT_EQ(ids, (QStringList{"own", "visiting"}));
}

TEST_F(GoalRulesTest, OfferedIslandsAndThePreselection)
{
    // The private island stands first on purpose: taking simply the first entry would choose P.
    const QList<Space> spaces{space("P", "user", "u1", "private"), space("A", "user", "u1"), space("B", "circle", "c1")};
    struct Case {
        std::optional<QString> wanted;
        QString chosen;
    };
    // The wanted island is used only if it is in the list and not private. No wish, an empty id,
    // the private P and the unknown Z all end at A, the first island that may be offered.
    for (const Case& c : QList<Case>{{std::nullopt, "A"}, {"", "A"}, {"P", "A"}, {"Z", "A"}, {"B", "B"}})
        EXPECT_EQ(GoalRules::preselect(c.wanted, spaces), c.chosen) << c.wanted.value_or("none").toStdString();
    // With nothing to offer the result is an empty id, which canAdd and canCreate both refuse.
    EXPECT_EQ(GoalRules::preselect(std::nullopt, {space("P", "user", "u1", "private")}), QString());
    // Personal takes both a user as owner and a mode other than private, so B fails the first
    // condition and P the second.
    EXPECT_TRUE(GoalRules::isPersonal("A", spaces));
    EXPECT_FALSE(GoalRules::isPersonal("B", spaces));
    EXPECT_FALSE(GoalRules::isPersonal("P", spaces));

    const QList<FamilyCircle> circles{circle("c1", "Family", {})};
    EXPECT_EQ(GoalRules::islandLabel(spaces[2], circles), u"Shared · Family · Island B");
    // A circle's island whose circle is not loaded reads as the user's own.
    EXPECT_EQ(GoalRules::islandLabel(spaces[2], {}), u"Mine · Island B");
}

TEST_F(GoalRulesTest, PeopleOfferedForAStep)
{
    // One island of the user, one of a loaded circle and one whose circle c9 is absent from the
    // list below.
    const QList<Space> spaces{space("A", "user", "me"), space("B", "circle", "c1"), space("C", "circle", "c9")};
    const QList<FamilyCircle> circles{
        circle("c1", "Family", {member("u2", "Dad", "Bob"), member("me", std::nullopt, "Me Myself"),
                                member("u3", std::nullopt, "Invited", "invited"), member("u4", std::nullopt, std::nullopt)}),
    };
    // Joins the choice of people with their labels, so a single list shows who is offered, in what
    // order and under what text.
    const auto labels = [&](const QString& spaceId, const QList<FamilyCircle>& loaded) {
        QStringList found;
        for (const FamilyCircleMember& m : GoalRules::people(spaceId, spaces, loaded, "me"))
            found.append(GoalRules::personLabel(m, "me"));
        return found;
    };
    // The order of the circle is kept. The invited u3 is left out, the user reads "Me" instead of
    // the stored name, and the nameless u4 stays in the list as a dash.
    EXPECT_EQ(labels("B", circles), (QStringList{"Dad", "Me", "—"}));
    EXPECT_EQ(labels("A", circles), (QStringList{"Me"}));
    EXPECT_EQ(labels("C", circles), (QStringList{"Me"}));  // circle not loaded: the user alone
    // When no circles are loaded at all, a circle's island offers nobody, unlike C above, where
    // others are loaded. An unknown island offers nobody in either case.
    EXPECT_EQ(labels("B", {}), QStringList());
    EXPECT_EQ(labels("Z", circles), QStringList());
}

TEST_F(GoalRulesTest, TheStepAStepSheetHandsOn)
{
    // Both a title that is more than blanks and an island id are needed.
    EXPECT_FALSE(GoalRules::canAdd(" \t ", "A"));
    EXPECT_FALSE(GoalRules::canAdd("Buy", ""));
    EXPECT_TRUE(GoalRules::canAdd("Buy", "A"));

    NewGoalStep s = GoalRules::step("  Buy tickets\t", "A", false, "me", std::nullopt);
    EXPECT_EQ(s.title, u"Buy tickets");
    EXPECT_FALSE(s.assignees.has_value());  // whoever takes it: no list at all
    EXPECT_FALSE(s.dueAt.has_value());
    s = GoalRules::step("Buy", "A", false, "me", "u2");
    ASSERT_TRUE(s.assignees);
    EXPECT_EQ(*s.assignees, (QList<Assignee>{{Assignee::KindPayload::user, "u2"}}));
    // A helper's step is the helper's own, whoever was picked.
    s = GoalRules::step("Buy", "A", true, "me", "u2");
    EXPECT_EQ(*s.assignees, (QList<Assignee>{{Assignee::KindPayload::user, "me"}}));
    // When a helper's own id is unknown, the step goes out without assignees; it does not fall
    // back to the picked u2.
    EXPECT_FALSE(GoalRules::step("Buy", "A", true, std::nullopt, "u2").assignees.has_value());
}

TEST_F(GoalRulesTest, SavingsAmountAsTyped)
{
    struct Case {
        const char* text;
        const char* asset;
        Savings expected;
    };
    // A valid amount becomes a string of the currency's smallest units: in "1 234,5" the space is
    // dropped, the comma is the decimal mark, and 1234.50 turns into 123450. Blank text is a state
    // of its own, not an error. Zero, a minus sign, letters and an amount that is too large are
    // invalid.
    const QList<Case> cases{
        {"", "EUR", {}},
        {"   ", "EUR", {}},
        {"1 234,5", "EUR", {Savings::State::valid, "123450"}},
        {"1500", "RUB", {Savings::State::valid, "150000"}},
        {"0", "RUB", {Savings::State::invalid, {}}},
        {"0,00", "RUB", {Savings::State::invalid, {}}},
        {"-5", "RUB", {Savings::State::invalid, {}}},
        {"12.345", "RUB", {Savings::State::invalid, {}}},  // more decimals than the currency has
        {"12.5", "JPY", {Savings::State::invalid, {}}},
        {"abc", "RUB", {Savings::State::invalid, {}}},
        {"10", "XYZ", {Savings::State::valid, "1000"}},  // an unlisted code counts as a currency of two decimals
        {"1000000000000000000000000000000000000000", "RUB", {Savings::State::invalid, {}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GoalRules::readSavings(c.text, c.asset), c.expected) << c.text << " " << c.asset;
    // The way back from smallest units drops trailing zeros and uses a point: 150050 gives 1500.5,
    // while 5 is padded to 0.05. Yen has no decimals, so 700 stays 700.
    EXPECT_EQ(GoalRules::amountText("150050", "RUB"), u"1500.5");
    EXPECT_EQ(GoalRules::amountText("150000", "RUB"), u"1500");
    EXPECT_EQ(GoalRules::amountText("5", "RUB"), u"0.05");
    EXPECT_EQ(GoalRules::amountText("700", "JPY"), u"700");
}

TEST_F(GoalRulesTest, TheFormCreatesOnlyWithATitleAnIslandAndReadableSavings)
{
    GoalRules::Form form;
    form.title = QStringLiteral("  Trip  ");
    form.island = QStringLiteral("A");
    EXPECT_TRUE(GoalRules::canCreate(form, false));
    // A true second argument blocks even a complete form.
    EXPECT_FALSE(GoalRules::canCreate(form, true));
    form.savings = Savings::State::invalid;
    EXPECT_FALSE(GoalRules::canCreate(form, false));
    // Savings go back to empty, which is allowed, so that the missing island is the only reason
    // left to refuse.
    form.savings = Savings::State::empty;
    form.island.clear();
    EXPECT_FALSE(GoalRules::canCreate(form, false));
    form.island = QStringLiteral("A");
    // No-break, thin and ideographic spaces count as blanks too, not just the space and the tab.
    for (const char16_t* blank : {u" \t", u"\u00A0\u2009", u"\u3000"}) {
        form.title = QString::fromUtf16(blank);
        EXPECT_FALSE(GoalRules::canCreate(form, false)) << form.title.toStdString();
    }
    // A line break is not a blank of a name.
    form.title = QStringLiteral("\n");
    EXPECT_TRUE(GoalRules::canCreate(form, false));
    form.title = QString::fromUtf16(u"\u00A0Trip\u2009\n\t");
    // Trimming stops at the first character that is not a blank. At the end the tab goes, the line
    // break stays, and so does the thin space in front of it.
    EXPECT_EQ(GoalRules::createBody(form, QTimeZone::utc()).title, u"Trip\u2009\n");

    form.title = QStringLiteral("  Trip  ");
    form.hideTitle = true;
    // The day is set while hasDue is still false, so the first body below shows that the switch
    // decides and not the stored date.
    form.due = QDateTime(QDate(2026, 5, 1), QTime(8, 0), Qt::UTC);
    const QTimeZone almaty("Asia/Almaty");
    {
        const auto body = GoalRules::createBody(form, almaty);
        EXPECT_EQ(body.title, u"Trip");
        EXPECT_EQ(body.hideTitle, true);
        EXPECT_FALSE(body.dueAt.has_value());  // "Due" off sends no day
        EXPECT_EQ(body.steps, QList<NewGoalStep>());  // always sent, possibly empty
        EXPECT_FALSE(body.money.has_value());
    }
    form.hasDue = true;
    form.steps = GoalRules::suggestedSteps("A");
    // 08:00 UTC is already the afternoon of May 1 in Almaty. The body keeps that day but moves the
    // time to 23:59 in the given zone.
    const auto body = GoalRules::createBody(form, almaty);
    ASSERT_TRUE(body.dueAt);
    EXPECT_EQ(body.dueAt->toTimeZone(almaty).date(), QDate(2026, 5, 1));
    EXPECT_EQ(body.dueAt->toTimeZone(almaty).time(), QTime(23, 59));
    ASSERT_EQ(body.steps->size(), 4);
    EXPECT_EQ(body.steps->at(0).title, u"Figure out where to start");
    EXPECT_EQ(body.steps->at(3).title, u"Check the result");
    EXPECT_EQ(body.steps->at(3).spaceId, u"A");
}

TEST_F(GoalRulesTest, TheDueMomentOnTheDayTheClocksGoForward)
{
    // The day the clocks go forward still ends at 23:59 local time, not an
    // hour off.
    const QTimeZone berlin("Europe/Berlin");
    // This day has only 23 hours in Berlin. Adding 23 hours and 59 minutes to its midnight would
    // land on 00:59 of March 30, so the moment has to be built from the local date and time.
    const QDateTime due = GoalRules::dueMoment(QDateTime(QDate(2026, 3, 29), QTime(10, 0), berlin), berlin);
    EXPECT_EQ(due.toTimeZone(berlin).time(), QTime(23, 59));
    EXPECT_EQ(due.toTimeZone(berlin).date(), QDate(2026, 3, 29));
}

}  // namespace goal_rules_test
