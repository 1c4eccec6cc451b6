/*
 * Checks which discovery hints a card shows and what it sends back. The rules are tested on parsed
 * JSON alone; the card runs against a loopback service whose replies are set before the card is
 * shown, since showing it starts the read. What the card did is then read from three records: the
 * answers posted to the service, the analytics events, and the ids of the actions run. Network
 * steps are waited for, while the effect of a click on the card is checked at once.
 */
#include "DozudOru/discovery/DiscoveryCard.h"
#include "DozudOru/discovery/DiscoveryRules.h"
#include "DozudOru/tests/energy/LoopbackAppData.h"
#include "l10n/generated/Discovery.h"
#include "testing/WaitFor.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace discovery_card_test {

using Hint = Components::Schemas::DiscoveryHint;
using loopback_app_data::LoopbackAppDataTest;

// Method and path in one string, the form in which replies are set and requests are looked up.
const QString discovery = QStringLiteral("GET /api/v1/me/discovery");

// Text that is no JSON object becomes an empty object here, so a typo in a test's literal shows up
// as a hint without its fields and not as a parse error.
Hint hint(const char* json)
{
    return Hint::fromJson(QJsonDocument::fromJson(json).object());
}

TEST(DiscoveryRules, WhatTheCardShowsAndSays)
{
    L10n::configure(QStringLiteral("en"), {});
    // The ids with an action on this screen. "booking" is left out, so its hint is refused below
    // even though its place matches.
    const QSet<QString> today{"energy", "calendar", "family", "ai"};
    EXPECT_TRUE(DiscoveryRules::shows(hint(R"({"id":"energy","place":"today"})"), "today", today));
    EXPECT_FALSE(DiscoveryRules::shows(hint(R"({"id":"share","place":"calendar"})"), "today", today)) << "another place";
    EXPECT_FALSE(DiscoveryRules::shows(hint(R"({"id":"booking","place":"today"})"), "today", today)) << "no action here";
    EXPECT_FALSE(DiscoveryRules::shows(std::nullopt, "today", today));
    // A hint this build has no texts for never shows its keys.
    EXPECT_FALSE(DiscoveryRules::shows(hint(R"({"id":"mystery","place":"today"})"), "today", {"mystery"}));

    EXPECT_EQ(DiscoveryRules::message(hint(R"({"id":"share","place":"calendar","names":["Ana","Bo"]})")),
              L10n::Discovery::shareNames(QStringLiteral("Ana, Bo")));
    // An empty list of names and a missing one both give the text without names.
    for (const char* plain : {R"({"id":"share","place":"calendar","names":[]})", R"({"id":"share","place":"calendar"})"})
        EXPECT_EQ(DiscoveryRules::message(hint(plain)), L10n::Discovery::Share::text()) << plain;
    EXPECT_EQ(DiscoveryRules::actionTitle(hint(R"({"id":"family","place":"today"})")), L10n::Discovery::Family::action());
}

class DiscoveryCardTest : public LoopbackAppDataTest {
protected:
    // Ids of the hints whose action ran, in order. The actions capture the fixture, so a card must
    // not outlive it.
    QStringList acted;

    std::unique_ptr<DiscoveryCard> card(AppData& on)
    {
        // "energy" and "calendar" have actions here; a hint for today with another id has nothing
        // to run and stays hidden.
        QHash<QString, DiscoveryCard::Action> actions{
            {"energy", [this](const Hint& hint) { acted.append(hint.id); }},
            {"calendar", [this](const Hint& hint) { acted.append(hint.id); }},
        };
        auto made = std::make_unique<DiscoveryCard>(on, QStringLiteral("today"), actions);
        made->resize(420, 120);
        return made;
    }
    // The answers posted for one hint, in the order requested. Refused posts count too, because
    // requests are read and not their outcomes.
    QStringList answers(const QString& id) const
    {
        QStringList out;
        for (const auto& request : requestsTo(QStringLiteral("POST /api/v1/me/discovery/") + id))
            out.append(body(request).value("answer").toString());
        return out;
    }
    // Checks the place of each discovery event in passing. EXPECT is needed here: ASSERT returns
    // without a value, which a function returning a list cannot do.
    QStringList eventNames() const
    {
        QStringList names;
        for (const auto& [name, properties] : events) {
            if (name.startsWith(QLatin1String("discovery:"))) {
                names.append(name);
                EXPECT_EQ(properties.value("place").toString(), QStringLiteral("today"));
            }
        }
        return names;
    }
};

TEST_F(DiscoveryCardTest, AHintForTodayIsShownActedOnAndAnswered)
{
    reply(discovery, 200, R"({"hint":{"id":"energy","place":"today"}})");
    reply("POST /api/v1/me/discovery/energy", 200, "");
    auto shown = card(*data);
    shown->show();
    ASSERT_TRUE(waitFor([&] { return shown->showsCard(); }));
    EXPECT_EQ(shown->findChild<QWidget*>(QStringLiteral("discovery.today"))->isVisible(), true);
    // "shown" must have reached the service before the click, so that the order of the two answers
    // below is certain.
    ASSERT_TRUE(waitFor([&] { return answers("energy") == QStringList{"shown"}; }));

    QTest::mouseClick(shown->actionButton(), Qt::LeftButton);
    EXPECT_FALSE(shown->showsCard()) << "the card goes before the action runs";
    EXPECT_EQ(acted, QStringList{"energy"});
    ASSERT_TRUE(waitFor([&] { return answers("energy").size() == 2; }));
    EXPECT_EQ(answers("energy"), (QStringList{"shown", "done"}));
    EXPECT_EQ(eventNames(), (QStringList{"discovery:shown", "discovery:click"}));

    // A screen laying itself out again hides and shows the card in one turn;
    // the read that still brings the hint just answered leaves it away.
    const qsizetype reads = requestsTo(discovery).size();
    shown->hide();
    shown->show();
    // The request is counted before its answer is handled, so the wait also needs looking() to be
    // over.
    ASSERT_TRUE(waitFor([&] { return requestsTo(discovery).size() == reads + 1 && !shown->looking(); }));
    settle();
    EXPECT_FALSE(shown->showsCard());

    // Back on screen it asks again and reports "shown" again; "Not now"
    // hides it and answers "later", even when the answer is refused.
    reply("POST /api/v1/me/discovery/energy", 500, "");
    // Here settle() runs between hide and show, unlike the pair above, so the card really leaves
    // the screen and the same hint may come back.
    shown->hide();
    settle();
    shown->show();
    ASSERT_TRUE(waitFor([&] { return shown->showsCard(); }));
    QTest::mouseClick(shown->laterButton(), Qt::LeftButton);
    EXPECT_FALSE(shown->showsCard());
    ASSERT_TRUE(waitFor([&] { return answers("energy").size() == 4; })) << answers("energy").join(",").toStdString();
    EXPECT_EQ(answers("energy"), (QStringList{"shown", "done", "shown", "later"}));
    EXPECT_EQ(eventNames().last(), QStringLiteral("discovery:dismiss"));
    // "Not now" runs no action: the one entry is from the first click.
    EXPECT_EQ(acted.size(), 1);
}

TEST_F(DiscoveryCardTest, NothingIsDrawnOrReportedForAHintOfNoUseHere)
{
    // In turn: a null hint, no hint at all, a hint for another place, and one for today without an
    // action.
    for (const char* answer : {R"({"hint":null})", "{}", R"({"hint":{"id":"share","place":"calendar"}})",
                               R"({"hint":{"id":"booking","place":"today"}})"}) {
        reply(discovery, 200, answer);
        // Requests add up over the rounds, so each round waits for one more than it found.
        const int asked = int(requestsTo(discovery).size());
        auto shown = card(*data);
        shown->show();
        ASSERT_TRUE(waitFor([&] { return requestsTo(discovery).size() == asked + 1; })) << answer;
        settle();
        EXPECT_FALSE(shown->showsCard()) << answer;
        EXPECT_EQ(shown->sizeHint().height(), 0) << answer << ": the card takes no room";
    }
    EXPECT_EQ(eventNames(), QStringList());
}

TEST_F(DiscoveryCardTest, TheGuestWorkspaceAsksForNothing)
{
    // Declared before the card, which holds on to this data, so that the card is destroyed first.
    const std::unique_ptr<AppData> local = guest();
    auto shown = card(*local);
    shown->show();
    settle();
    EXPECT_FALSE(shown->showsCard());
    EXPECT_EQ(service.count(discovery), 0);
    EXPECT_TRUE(requestsTo(discovery).isEmpty());
}

}  // namespace discovery_card_test
