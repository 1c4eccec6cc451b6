#include "DozudOru/calendar/CalendarIntro.h"

#include <gtest/gtest.h>

namespace {

FamilyCircleMember introMember(const QString& id, const QString& status, std::optional<bool> shares,
                          std::optional<QString> alias = std::nullopt)
{
    FamilyCircleMember made;
    made.userId = id;
    made.status = status;
    made.sharesBusy = shares;
    made.alias = std::move(alias);
    made.name = id.toUpper();
    return made;
}

FamilyCircle introCircle(const QString& id, const QString& kind, QList<FamilyCircleMember> members)
{
    FamilyCircle made;
    made.id = id;
    made.kind = kind;
    made.name = id;
    made.members = std::move(members);
    return made;
}

}  // namespace

TEST(CalendarIntro, StepsFromTheUsersCircles)
{
    const QList<FamilyCircle> circles{
        introCircle("solo", "solo", {introMember("me", "active", true)}),
        // Not the user's: the user's own record there is only invited.
        introCircle("other", "family", {introMember("me", "invited", true), introMember("x", "active", true)}),
        introCircle("home", "family",
               {introMember("me", "active", std::nullopt), introMember("ann", "active", true, "Mum"),
                introMember("bob", "invited", true), introMember("cid", "active", std::nullopt)}),
        introCircle("work", "team", {introMember("me", "active", false), introMember("ann", "active", true)}),
    };
    const CalendarIntro intro(circles, QStringLiteral("me"), 0);
    EXPECT_FALSE(intro.connect);
    EXPECT_TRUE(intro.share);
    EXPECT_EQ(intro.names, QStringList{"Mum"});
    EXPECT_TRUE(intro.people);
    ASSERT_TRUE(intro.inviteCircle.has_value());
    EXPECT_EQ(intro.inviteCircle->id, "home");
    EXPECT_EQ(intro.doneCount(), 2);

    const CalendarIntro nobody(circles, std::nullopt, 2);
    EXPECT_TRUE(nobody.connect);
    EXPECT_FALSE(nobody.share || nobody.people || nobody.inviteCircle.has_value());
}

TEST(CalendarIntro, OneNewStepADay)
{
    CalendarIntro intro;
    intro.connect = true;
    struct Case {
        std::optional<QString> memory;
        QString today;
        std::optional<QString> step;
    };
    const QList<Case> cases{
        {std::nullopt, "2026-05-01", "share"},
        {"connect|2026-05-01", "2026-05-01", std::nullopt},
        {"connect|2026-05-01", "2026-05-02", "share"},
        {"share|2026-05-01", "2026-05-09", "share"},
        {"connect", "2026-05-01", "share"},
        {"|", "2026-05-01", "share"},
        {"a|2026-05-01|x", "2026-05-01|x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(intro.step(c.memory, c.today), c.step) << c.memory.value_or("none").toStdString();
    intro.share = intro.people = true;
    EXPECT_EQ(intro.step(std::nullopt, "2026-05-01"), std::nullopt);
}
