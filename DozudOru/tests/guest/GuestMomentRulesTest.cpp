/*
 * Checks the rules that decide which guest moment a route leads to and when a moment or card may
 * be offered, without any widgets. GuestMomentMemory reads and writes dates and counts in a
 * settings store, and GuestMomentRules combines them with a time passed in by the caller. Most
 * tests are tables: each row starts from cleared settings, writes its own history, and asks the
 * rule once. Rows come in pairs around a limit, one exactly on it and one a second or a day short.
 */
#include "DozudOru/guest/GuestMomentMemory.h"
#include "DozudOru/guest/GuestMomentRules.h"
#include "api/records/Item.h"
#include "testing/TempDir.h"

#include <QtCore/QSettings>

#include <gtest/gtest.h>

namespace guest_moment_rules_test {

// Passed to the rules as the present time, so no result depends on when the tests run.
const QDateTime now(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC);
// In seconds. In UTC a day is always this long, so n * day lands on the same time of day n dates
// earlier.
constexpr qint64 day = 86400;

class GuestMomentRulesTest : public ::testing::Test {
protected:
    TempDir folder;
    // Must stay declared after the folder: its path comes from there, and it is destroyed first,
    // so its last write finds the folder still in place.
    QSettings defaults{folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};

    // Sets only the id and the creation time, which is enough for the family rule; the status
    // plays no part in these tests.
    static Item created(const QString& id, qint64 secondsAgo)
    {
        Item item;
        item.id = id;
        item.createdAt = now.addSecs(-secondsAgo);
        return item;
    }
};

TEST_F(GuestMomentRulesTest, RoutesLeadToTheirMoments)
{
    // Whole segments and their places decide, not the text alone: "me/calendar/feeds" leads to
    // device but "calendar/me" does not. Empty segments are skipped, so "//people//" still
    // matches, and case counts, so "Circles/1" falls back to account. In "circles/1/ai" the circle
    // wins over the later "ai".
    const struct {
        const char* route;
        GuestMoment moment;
    } cases[] = {
        {"", GuestMoment::account},
        {"me/calendar/feeds", GuestMoment::device},
        {"calendar/me", GuestMoment::account},
        {"items/telegram/link", GuestMoment::device},
        {"circles/1/ai", GuestMoment::invite},
        {"//people//", GuestMoment::invite},
        {"spaces/s1/persons", GuestMoment::invite},
        {"ai/chat", GuestMoment::cloud},
        {"me/assistant", GuestMoment::cloud},
        {"Circles/1", GuestMoment::account},
        {"items/i1", GuestMoment::account},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuestMomentRules::moment(QString::fromLatin1(c.route)), c.moment) << c.route;
}

TEST_F(GuestMomentRulesTest, ADeclinedMomentWaitsFourteenDaysAndAProactiveOneThree)
{
    // The limits are inclusive: a decline 1,209,600 seconds old (14 days) no longer blocks, one of
    // 1,209,599 does. The proactive spacing works alike at three days, but only for moments
    // offered unasked.
    const struct {
        qint64 declinedAgo;   // -1: never declined
        qint64 proactiveAgo;  // -1: never offered by itself
        bool proactive;
        bool allowed;
    } cases[] = {
        {-1, -1, false, true},
        {14 * day, -1, false, true},
        {14 * day - 1, -1, false, false},
        {-day, -1, false, false},  // a date in the future counts as recent
        {-1, 60, false, true},     // the proactive date does not block a moment asked for
        {-1, 60, true, false},
        {-1, 3 * day, true, true},
        {-1, 3 * day - 1, true, false},
    };
    for (const auto& c : cases) {
        // Without this a decline from an earlier row would still be stored in rows that have none.
        defaults.clear();
        if (c.declinedAgo != -1)
            GuestMomentMemory::decline(GuestMoment::invite, now.addSecs(-c.declinedAgo), defaults);
        // The date is written straight under its key, which ties the test to the stored name as
        // well as to the rule.
        if (c.proactiveAgo != -1)
            defaults.setValue(QStringLiteral("guest.moment.proactiveAt"), now.addSecs(-c.proactiveAgo));
        EXPECT_EQ(GuestMomentRules::allowed(GuestMoment::invite, c.proactive, now, defaults), c.allowed)
            << c.declinedAgo << " " << c.proactiveAgo << " " << c.proactive;
        EXPECT_TRUE(GuestMomentRules::allowed(GuestMoment::device, false, now, defaults)) << "declines are per moment";
    }
}

TEST_F(GuestMomentRulesTest, CompletedItemsCountOnceAndAtMostThree)
{
    // The same id is repeated within one call and then again in a second call; neither adds to the
    // count.
    GuestMomentMemory::noteCompleted({QStringLiteral("a"), QStringLiteral("a")}, defaults);
    GuestMomentMemory::noteCompleted({QStringLiteral("a")}, defaults);
    EXPECT_EQ(GuestMomentMemory::completed(defaults), QStringList{QStringLiteral("a")});
    // With "a" already stored this would make four ids; the list stops at three, as many as the
    // keep rule ever asks for.
    GuestMomentMemory::noteCompleted({QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, defaults);
    EXPECT_EQ(GuestMomentMemory::completed(defaults).size(), 3);
    defaults.setValue(QStringLiteral("guest.completedItems"), 7);
    EXPECT_TRUE(GuestMomentMemory::completed(defaults).isEmpty()) << "a value of the wrong type reads as none";
}

TEST_F(GuestMomentRulesTest, TheKeepCardFollowsWorkTimeAndItsOwnSpacing)
{
    // Three completions make the card due at once, two only after three days of use. It shows at
    // most twice, a week apart, and also respects the three-day spacing of proactive offers. Each
    // refused row fails just one of these: in "shown twice" the dates are long past and only the
    // count of two blocks.
    const struct {
        const char* name;
        int completed;
        qint64 firstOpenAgo;  // -1: the first evaluation is now
        int shown;
        qint64 shownAgo;      // -1: never
        // Rows with a showing carry the same age here, because showing the card also counts as a
        // proactive offer.
        qint64 proactiveAgo;  // -1: never
        bool due;
    } cases[] = {
        {"first evaluation, nothing done", 0, -1, 0, -1, -1, false},
        {"first evaluation, three done", 3, -1, 0, -1, -1, true},
        {"two done, three days in", 2, 3 * day, 0, -1, -1, true},
        {"two done, a second short", 2, 3 * day - 1, 0, -1, -1, false},
        {"shown once a week ago", 3, 30 * day, 1, 7 * day, 7 * day, true},
        {"shown once six days ago", 3, 30 * day, 1, 6 * day, 6 * day, false},
        {"shown twice", 3, 90 * day, 2, 60 * day, 60 * day, false},
        {"another proactive offer two days ago", 3, 30 * day, 0, -1, 2 * day, false},
    };
    for (const auto& c : cases) {
        defaults.clear();
        QStringList ids;
        // Ids only have to differ, since repeated ones would count once; two completions become
        // "0" and "1".
        for (int i = 0; i < c.completed; ++i)
            ids.append(QString::number(i));
        GuestMomentMemory::noteCompleted(ids, defaults);
        if (c.firstOpenAgo != -1)
            defaults.setValue(QStringLiteral("guest.firstOpenAt"), now.addSecs(-c.firstOpenAgo));
        defaults.setValue(QStringLiteral("guest.keepShown"), c.shown);
        if (c.shownAgo != -1)
            defaults.setValue(QStringLiteral("guest.keepShownAt"), now.addSecs(-c.shownAgo));
        if (c.proactiveAgo != -1)
            defaults.setValue(QStringLiteral("guest.moment.proactiveAt"), now.addSecs(-c.proactiveAgo));
        EXPECT_EQ(GuestMomentRules::keepDue(now, defaults), c.due) << c.name;
        // Rows that left the key unset find it stored afterwards, so the three days run from the
        // first evaluation even when the card was not due.
        EXPECT_TRUE(defaults.contains(QStringLiteral("guest.firstOpenAt"))) << c.name;
    }
}

TEST_F(GuestMomentRulesTest, ShowingTheKeepCardTwiceEndsIt)
{
    GuestMomentMemory::noteCompleted({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, defaults);
    ASSERT_TRUE(GuestMomentRules::keepDue(now, defaults));
    // One call raises the count and dates both the card's own spacing and the general proactive
    // one.
    GuestMomentMemory::markKeepShown(now, defaults);
    EXPECT_EQ(GuestMomentMemory::proactiveAt(defaults), now);
    EXPECT_FALSE(GuestMomentRules::keepDue(now.addSecs(day), defaults));
    // A different moment is held back too: one day has passed since the card was shown, and
    // proactive offers need three.
    EXPECT_FALSE(GuestMomentRules::allowed(GuestMoment::account, true, now.addSecs(day), defaults));
    ASSERT_TRUE(GuestMomentRules::keepDue(now.addSecs(8 * day), defaults));
    GuestMomentMemory::markKeepShown(now.addSecs(8 * day), defaults);
    EXPECT_EQ(GuestMomentMemory::keepShown(defaults), 2);
    // After the second showing no length of time makes the card due again.
    EXPECT_FALSE(GuestMomentRules::keepDue(now.addSecs(400 * day), defaults));
}

TEST_F(GuestMomentRulesTest, TheFamilyCardWantsThreeDaysOfWorkAndRespectsLater)
{
    const QList<Item> oneDay = {created("a", 60), created("b", 120), created("c", 180)};
    // The days are 20, 19 and 6 March. The last item is exactly fourteen days old and still inside
    // the window; one second more, as in the next list, puts it outside.
    const QList<Item> threeDays = {created("a", 60), created("b", day + 60), created("c", 14 * day)};
    const QList<Item> tooOld = {created("a", 60), created("b", day + 60), created("c", 14 * day + 1)};
    // Only three dates count: 20 March (a, d), 19 March (c, e) and 7 March (g); b and f are too
    // old. Since g comes last, a rule that gave up at an old item or a repeated day would miss it,
    // and the row without g has just two days.
    const QList<Item> thirdDayLast = {created("a", 60),  created("b", 20 * day),     created("c", day + 60),
                                      created("d", 120), created("e", day + 120),    created("f", 15 * day),
                                      created("g", 13 * day)};
    const struct {
        const char* name;
        QList<Item> items;
        // One "later" holds the card back for a week; a second ends it, even thirty days on.
        int later;
        qint64 laterAgo;  // -1: never
        bool due;
    } cases[] = {
        {"items of one day", oneDay, 0, -1, false},
        {"three days, the oldest exactly at the cut-off", threeDays, 0, -1, true},
        {"the third day just outside the window", tooOld, 0, -1, false},
        {"the third day last, after old ones and repeated days", thirdDayLast, 0, -1, true},
        {"without the third day", thirdDayLast.first(6), 0, -1, false},
        {"later once a week ago", threeDays, 1, 7 * day, true},
        {"later once six days ago", threeDays, 1, 6 * day, false},
        {"later twice", threeDays, 2, 30 * day, false},
    };
    for (const auto& c : cases) {
        defaults.clear();
        defaults.setValue(QStringLiteral("guest.family.later"), c.later);
        if (c.laterAgo != -1)
            defaults.setValue(QStringLiteral("guest.family.laterAt"), now.addSecs(-c.laterAgo));
        // The UTC calendar fixes where one day ends and the next begins, so the machine's time
        // zone cannot change the count.
        EXPECT_EQ(GuestMomentRules::familyDue(c.items, now, defaults, Calendar::utc()), c.due) << c.name;
    }
    defaults.clear();
    GuestMomentMemory::noteFamilyLater(now, defaults);
    EXPECT_EQ(GuestMomentMemory::familyLater(defaults), 1);
    EXPECT_EQ(GuestMomentMemory::familyLaterAt(defaults), now);
}

TEST_F(GuestMomentRulesTest, WhatToResumeAfterSignInIsStoredAndRemoved)
{
    EXPECT_EQ(GuestMomentMemory::resumeAfterSignIn(defaults), std::nullopt);
    GuestMomentMemory::setResumeAfterSignIn(QStringLiteral("invite"), defaults);
    EXPECT_EQ(GuestMomentMemory::resumeAfterSignIn(defaults), QStringLiteral("invite"));
    // Storing nothing removes the key itself instead of leaving an empty value, so a later read
    // gives nullopt again.
    GuestMomentMemory::setResumeAfterSignIn(std::nullopt, defaults);
    EXPECT_FALSE(defaults.contains(QStringLiteral("guest.resumeAfterSignIn")));
}

}  // namespace guest_moment_rules_test
