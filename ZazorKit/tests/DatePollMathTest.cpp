/*
 * Pins down the arithmetic of a date poll: which option leads, how answers are tallied and who has
 * yet to answer. The cases build options and answers by hand and pass them to free functions that
 * share no state, so each row stands alone.
 */
#include "ZazorKit/calendar/DatePollMath.h"
#include "ZazorKit/tests/CalendarTestSupport.h"

#include <gtest/gtest.h>

namespace date_poll_math_tests {

using namespace calendar_test;
using namespace DatePollMath;

const QStringList four{"u1", "u2", "u3", "u4"};

// All options made here share one start, so a tie between them can't be settled by time and falls
// to the order of the list.
QList<Option> options(const QStringList& ids, const char* start = "2025-03-05T17:00:00Z")
{
    QList<Option> list;
    for (const QString& id : ids)
        list.append({id, at(start)});
    return list;
}

struct BestCase {
    const char* name;
    QList<Option> options;
    QStringList participants;
    QList<Answer> answers;
    std::optional<QString> best;
};

TEST(DatePollMath, TheLeadingOption)
{
    // The later option is listed first, so picking simply the first of the list would fail the
    // cases that expect "early".
    QList<Option> staggered{{"late", at("2025-03-06T17:00:00Z")}, {"early", at("2025-03-05T17:00:00Z")}};
    // A yes scores 2 and a maybe 1. Three yes and one no give A 6 points, yet B without answers
    // wins because it has no refusal. In the next row one yes (2) loses to three maybes (3), and
    // in the staggered row 2 equals 2, so the start decides.
    const QList<BestCase> cases{
        {"no options", {}, four, {}, std::nullopt},
        {"nobody answered: the earliest start", staggered, four, {}, "early"},
        {"no participants: the earliest, then the first listed", options({"a", "b"}), {}, {}, "a"},
        {"fewer no answers rank ahead of any score",
         options({"A", "B"}),
         four,
         {{"u1", "A", Value::yes}, {"u2", "A", Value::yes}, {"u3", "A", Value::yes}, {"u4", "A", Value::no}},
         "B"},
        {"a maybe weighs half a yes",
         options({"A", "B"}),
         four,
         {{"u1", "A", Value::yes}, {"u1", "B", Value::maybe}, {"u2", "B", Value::maybe}, {"u3", "B", Value::maybe}},
         "B"},
        {"equal scores go to the earlier start",
         staggered,
         four,
         {{"u1", "late", Value::yes}, {"u1", "early", Value::maybe}, {"u2", "early", Value::maybe}},
         "early"},
        {"answers of others count nowhere",
         options({"A", "B"}),
         {"u1"},
         {{"stranger", "A", Value::no}, {"u1", "B", Value::no}},
         "A"},
    };
    for (const BestCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(best(c.options, c.participants, c.answers), c.best);
    }
}

TEST(DatePollMath, TalliesCountEachParticipantsFirstAnswer)
{
    const QList<Answer> answers{{"u1", "A", Value::no},     {"u1", "A", Value::yes}, {"u2", "A", Value::maybe},
                                {"u2", "Z", Value::yes},    {"x", "A", Value::yes},  {"u3", "B", Value::yes}};
    const QStringList participants{"u1", "u2", "u3", "u3"};
    const QList<Tally> tallies = tally(options({"A", "B", "C"}), participants, answers);
    // The numbers are yes, maybe, no and unanswered. For A, u1's later yes is ignored and x is no
    // participant; u3 is listed twice and so counts twice, giving B two yes and a score of 4.
    EXPECT_EQ(tallies, QList<Tally>({{"A", 0, 1, 1, 2}, {"B", 2, 0, 0, 2}, {"C", 0, 0, 0, 4}}));
    EXPECT_EQ(tallies[1].score(), 4);
    EXPECT_TRUE(tally({}, participants, answers).isEmpty());

    // One answer to any option takes a participant off the waiting list.
    EXPECT_EQ(waiting({"u1", "u4", "u5", "u4"}, answers), QStringList({"u4", "u5", "u4"}));
    // With no answers everyone is still waiting, in the given order.
    EXPECT_EQ(waiting(four, {}), four);

    EXPECT_EQ(valueFromRaw("maybe"), Value::maybe);
    EXPECT_FALSE(valueFromRaw("Maybe"));
    EXPECT_EQ(toRaw(Value::no), "no");
}

} // namespace date_poll_math_tests
