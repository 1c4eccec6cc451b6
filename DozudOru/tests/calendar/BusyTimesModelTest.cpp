/*
 * Checks how busy times are loaded, kept, dropped and read, for one circle and for everyone, plus
 * the helpers that name people and write a time span. Requests wait in a held service until the
 * test answers them, and time moves only when the manual clock is advanced, so a test can look at
 * a model between asking and answering. The models' state shows in two readings: busy() holds the
 * answer, and unknown() says that a load failed or an answer grew too old. Both are off when a
 * model is reset or is asking for a new range.
 */
#include "DozudOru/calendar/busy/BusyCircle.h"
#include "DozudOru/calendar/busy/CircleBusyModel.h"
#include "DozudOru/calendar/busy/PeopleBusyModel.h"
#include "DozudOru/calendar/busy/SpanLabel.h"
#include "DozudOru/tests/calendar/HeldService.h"

#include "l10n/engine/L10n.h"
#include "testing/LanguageScope.h"
#include "testing/ManualClock.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace busy_times_model_test {

using namespace std::chrono_literals;
using CircleBusyMath::Span;
using held_service::HeldService;

// A Monday at midnight UTC, the zero point for every moment that at() makes: at(0, 9, 30) is 34200
// seconds later, Monday 09:30.
const QDateTime monday(QDate(2026, 1, 12), QTime(0, 0), Qt::UTC);

QDateTime at(int day, int hour, int minute = 0)
{
    return monday.addDays(day).addSecs(hour * 3600 + minute * 60);
}

QString iso(const QDateTime& moment)
{
    return ZazorClient::encodeDate(moment);
}

// Gives one bare JSON object without brackets, because the answer templates put it inside an array
// of their own.
QByteArray span(const QDateTime& start, const QDateTime& end)
{
    return QStringLiteral(R"({"start":"%1","end":"%2"})").arg(iso(start), iso(end)).toUtf8();
}

// A circle answer over the week, with `mine` and people u1 and u2.
QByteArray circleAnswer(const QByteArray& u1Spans = "", const QByteArray& mine = "")
{
    // The arguments are the insides of the JSON arrays, so leaving them out gives people without
    // spans. "u2" has none in any case. All four values go into one arg() call, which fills the
    // places in a single pass and never looks for markers in inserted text.
    return QStringLiteral(R"({"from":"%1","to":"%2","sharing":true,"mine":[%3],
        "people":[{"userId":"u1","spans":[%4]},{"userId":"u2","spans":[]}]})")
        .arg(iso(monday), iso(monday.addDays(7)), QString::fromUtf8(mine), QString::fromUtf8(u1Spans))
        .toUtf8();
}

FamilyCircleMember member(const QString& id, const QString& status, std::optional<bool> shares,
                          std::optional<QString> name = std::nullopt)
{
    FamilyCircleMember member;
    member.userId = id;
    member.status = status;
    member.sharesBusy = shares;
    // Leaving the name out gives the id in capitals, so "u1" becomes "U1". A member without a name
    // needs name.reset() afterwards.
    member.name = name ? name : std::optional<QString>(id.toUpper());
    return member;
}

class BusyTimes : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        // Now is Monday 09:00, which is why free windows on that day start at nine in the tests
        // below.
        clock.setNow(at(0, 9));
        // Fixes where days begin and end, so the expected windows do not depend on the zone of the
        // machine.
        model.setTimeZone(QTimeZone::utc());
    }

    // Loads the week, answers it and leaves the model fresh.
    void loadAnswered(const QByteArray& body = circleAnswer(), bool force = false)
    {
        // load() gets as far as its request before it returns, so there is already something
        // waiting for answer() on the next line.
        auto task = model.load("c1", monday, monday.addDays(7), force);
        service.answer(200, body);
    }

    HeldService service;
    ManualClock clock;
    // Takes the service's client and the clock, so both must be declared before it.
    CircleBusyModel model{service.client(), clock};
};

TEST_F(BusyTimes, AnswerStaysFreshForAMinuteAndAForcedLoadKeepsItOnScreen)
{
    loadAnswered();
    ASSERT_TRUE(model.busy());
    // One second short of the minute, so the plain load below sends nothing and the count stays at
    // one.
    clock.advance(59s);
    auto skipped = model.load("c1", monday, monday.addDays(7));
    EXPECT_EQ(service.requestCount, 1);

    auto forced = model.load("c1", monday, monday.addDays(7), true);
    EXPECT_EQ(service.requestCount, 2);
    EXPECT_TRUE(model.busy()) << "the old answer stays while the new one is asked for";
    service.answer(200, circleAnswer(span(at(0, 10), at(0, 11))));
    EXPECT_EQ(model.busy()->people.first().spans.size(), 1);

    // The forced answer arrived at second 59 and restarted the minute. It is now 61 seconds old,
    // so a plain load asks again.
    clock.advance(61s);
    auto later = model.load("c1", monday, monday.addDays(7));
    EXPECT_EQ(service.requestCount, 3);
    service.answer(200, circleAnswer());
}

TEST_F(BusyTimes, LatestLoadWinsOverOlderAnswersErrorsAndResets)
{
    loadAnswered();
    // Two requests are now waiting. The service answers the oldest first, so the 500 below belongs
    // to this load and the 200 after it to the newer one.
    auto older = model.load("c1", monday, monday.addDays(7), true);
    auto newer = model.load("c1", monday.addDays(7), monday.addDays(14));
    EXPECT_FALSE(model.busy()) << "another range empties the model before it asks";
    EXPECT_FALSE(model.unknown());

    service.answer(500);
    EXPECT_FALSE(model.unknown()) << "the error of the older load is dropped";
    service.answer(200, circleAnswer());
    EXPECT_TRUE(model.busy());

    auto dropped = model.load("c1", monday, monday.addDays(7));
    // A reset while a request is under way makes its answer void: the model stays empty, and that
    // does not count as a failure.
    model.reset();
    service.answer(200, circleAnswer());
    EXPECT_FALSE(model.busy());
    EXPECT_FALSE(model.unknown());
}

TEST_F(BusyTimes, FailuresDropOrKeepTheAnswerByKindAndAge)
{
    struct Case {
        const char* name;
        int status;
        // How old the answer is when the next load fails. Status 0 stands for being offline.
        std::chrono::seconds after;
        bool kept;
    };
    const Case cases[] = {
        {"refusal right after a fresh answer", 403, 0s, false},
        {"offline 200 s after", 0, 200s, true},
        {"offline exactly 300 s after: retired before the request", 0, 300s, false},
        {"offline 301 s after", 0, 301s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.reset();
        loadAnswered();
        clock.advance(c.after);
        // Forced, because in the first case the answer is zero seconds old and a plain load would
        // send no request to fail.
        auto task = model.load("c1", monday, monday.addDays(7), true);
        service.answer(c.status);
        // A kept answer is never also unknown. Offline keeps it at 200 seconds but not at 300,
        // where the limit itself is already too old; a 403 drops it at any age.
        EXPECT_EQ(bool(model.busy()), c.kept);
        EXPECT_EQ(model.unknown(), !c.kept);
    }
}

TEST_F(BusyTimes, CircleAnswerRetiresAfterFiveMinutesAndPeopleAnswerAtTheNextLoad)
{
    loadAnswered();
    clock.advance(299s);
    EXPECT_TRUE(model.busy());
    // Reaches exactly 300 seconds. The answer goes as the clock moves, without a load to trigger
    // it.
    clock.advance(1s);
    EXPECT_FALSE(model.busy());
    EXPECT_TRUE(model.unknown());
    EXPECT_EQ(service.requestCount, 1) << "expiry asks nothing";

    PeopleBusyModel people(service.client(), clock);
    auto first = people.load(monday, monday.addDays(7));
    service.answer(200, QStringLiteral(R"({"from":"%1","to":"%2","people":[],"mine":[],"sharingIn":[],"sharable":[]})")
                            .arg(iso(monday), iso(monday.addDays(7)))
                            .toUtf8());
    clock.advance(400s);
    EXPECT_TRUE(people.busy()) << "no expiry task for everyone's answer";
    // The old answer, 400 seconds of age, is dropped before the request is answered, so the model
    // is unknown while it waits.
    auto next = people.load(monday, monday.addDays(7));
    EXPECT_FALSE(people.busy());
    EXPECT_TRUE(people.unknown());
    service.answer(0);
}

TEST_F(BusyTimes, KeysAreSecondsWithAFraction)
{
    // A whole second still gets ".0", while 250 ms gives ".25" with no zeros after it.
    EXPECT_EQ(BusyTimesModel::keyPart(QDateTime::fromMSecsSinceEpoch(1768467600000, Qt::UTC)), "1768467600.0");
    EXPECT_EQ(BusyTimesModel::keyPart(QDateTime::fromMSecsSinceEpoch(1768467600250, Qt::UTC)), "1768467600.25");
}

TEST_F(BusyTimes, PeopleWindowsAndBusyChecksReadTheAnswer)
{
    FamilyCircle circle;
    // The circle lists "u2" before "u1" and the answer has them the other way round; the result
    // below follows the circle.
    circle.members = {member("u2", "active", true), member("x", "invited", true), member("u1", "active", true),
                      member("u3", "active", std::nullopt), member("u4", "active", true)};
    loadAnswered(circleAnswer(span(at(0, 12), at(0, 14))));

    const auto people = model.people(circle);
    ASSERT_EQ(people.size(), 2) << "not active, not sharing, or not in the answer: left out";
    EXPECT_EQ(people[0].userId, "u2");
    EXPECT_EQ(people[1].name, "U1");
    EXPECT_EQ(people[1].spans, QList<Span>({{at(0, 12), at(0, 14)}}));

    // "u4" shares but is not in the answer, and one person whose times are missing leaves no
    // windows for the whole group.
    EXPECT_TRUE(model.windows({"u1", "u4"}, monday, 7, 60, CircleBusyMath::Part::any).isEmpty());
    const auto mine = model.windows({}, monday, 1, 60, CircleBusyMath::Part::any);
    ASSERT_FALSE(mine.isEmpty());
    EXPECT_EQ(mine.first().start, at(0, 9)) << "nothing before now";
    const auto both = model.windows({"u1"}, monday, 1, 60, CircleBusyMath::Part::any);
    // The busy 12:00 to 14:00 splits the day in two. The first part starts at the clock's 09:00
    // and the last ends at 22:00, not at midnight.
    EXPECT_EQ(both, QList<Span>({{at(0, 9), at(0, 12)}, {at(0, 14), at(0, 22)}}));
    // 09:00 to 12:00 is exactly 180 minutes and still counts, so the minimum length is inclusive.
    EXPECT_EQ(model.freeWindows("u1", monday, 1, 180), QList<Span>({{at(0, 9), at(0, 12)}, {at(0, 14), at(0, 22)}}));

    EXPECT_TRUE(model.isBusy("u1", at(0, 13), at(0, 15)));
    EXPECT_FALSE(model.isBusy("u1", at(0, 14), at(0, 15))) << "touching is not overlapping";
    // The slot overlaps the busy 13:00 to 14:00 and still reads false, because it ends on day 8
    // and the answer stops at day 7. False therefore does not prove that a slot is free.
    EXPECT_FALSE(model.isBusy("u1", at(0, 13), at(8, 0))) << "past the answer's end";
}

TEST_F(BusyTimes, AWindowCutByTheAnswersEndBelowTheMinimumIsDropped)
{
    // The answer ends at 09:30 and now is 09:00, so 30 minutes are left of the day, less than the
    // 60 asked for.
    const QByteArray shortRange = QStringLiteral(R"({"from":"%1","to":"%2","sharing":true,"mine":[],"people":[]})")
                                      .arg(iso(monday), iso(at(0, 9, 30)))
                                      .toUtf8();
    loadAnswered(shortRange);
    EXPECT_TRUE(model.windows({}, monday, 1, 60, CircleBusyMath::Part::any).isEmpty());
}

TEST(BusyPeople, NamesHuesAndSharingRules)
{
    L10n::configure(QStringLiteral("en"), {});
    // Exact values are pinned because the hue comes from the id alone: another formula would give
    // people other colours.
    EXPECT_EQ(BusyPerson::hueFor("abc"), 331);
    EXPECT_EQ(BusyPerson::hueFor(""), 7);

    // An alias that is set wins over the name even when it is empty; only a missing alias falls
    // back to the name.
    auto aliased = member("a", "active", true);
    aliased.alias = QString();
    EXPECT_EQ(BusyCircle::displayName(aliased), "");
    auto nameless = member("b", "active", true);
    nameless.name.reset();
    EXPECT_EQ(BusyCircle::displayName(nameless), "No name");

    // The kind decides first: two active members do not make a "solo" circle shared. Other kinds
    // need a second active member, and an invited one does not count.
    FamilyCircle solo;
    solo.kind = "solo";
    solo.members = {member("a", "active", true), member("b", "active", true)};
    EXPECT_FALSE(BusyCircle::isShared(solo));
    FamilyCircle pair;
    pair.kind = "family";
    pair.members = {member("a", "active", true), member("b", "invited", true)};
    EXPECT_FALSE(BusyCircle::isShared(pair));
    pair.members[1].status = "active";
    EXPECT_TRUE(BusyCircle::isShared(pair));
    EXPECT_EQ(BusyCircle::names(BusyCircle::membersSharingBusy(pair, QString("a"))), QStringList({"B"}));
}

TEST(BusyPeople, EveryonesPeopleAreNamedAfterTheFirstCircleThatHoldsThem)
{
    HeldService service;
    ManualClock clock(at(0, 9));
    PeopleBusyModel model(service.client(), clock);
    auto task = model.load(monday, monday.addDays(7));
    service.answer(200, QStringLiteral(R"({"from":"%1","to":"%2","mine":[],"sharingIn":[],"sharable":[],
        "people":[{"userId":"u1","circles":[],"spans":[]},{"userId":"u2","circles":[],"spans":[]},
                  {"userId":"u3","circles":[],"spans":[]}]})")
                            .arg(iso(monday), iso(monday.addDays(7)))
                            .toUtf8());
    FamilyCircle first;
    // Being merely invited and not sharing does not matter here: the first circle in the list that
    // holds "u1" gives the name.
    first.members = {member("u1", "invited", false, QString("First"))};
    FamilyCircle second;
    second.members = {member("u1", "active", true, QString("Second")), member("u2", "active", true)};
    // The second argument takes people out by id, which leaves two of the three in the answer.
    const auto people = model.people({first, second}, {"u3"});
    ASSERT_EQ(people.size(), 2);
    EXPECT_EQ(people[0].name, "First");
    EXPECT_EQ(people[1].name, "U2");
    EXPECT_EQ(model.people({}, {})[2].name, "") << "in none of the circles";
}

// A time window's short text: the start's short weekday and day, ", ", then
// both times joined by an en dash, as the desktop's locale writes them
// whatever the interface language; a window that ends after midnight still
// shows the end's time alone.
TEST(SpanLabel, TheStartsDayThenBothTimes)
{
    // Built in the system's zone, so the expected hours are the same wherever the test runs.
    const auto local = [](int day, int hour, int minute) {
        return QDateTime(QDate(2026, 1, day), QTime(hour, minute), QTimeZone::systemTimeZone());
    };
    struct Case {
        QLocale locale;
        // Differs from the locale in every case, so a text that followed the interface language
        // would not match.
        const char* language;
        QDateTime start;
        QDateTime end;
        const char* text;
    };
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const Case cases[] = {
        {us, "ru", local(5, 14, 0), local(5, 15, 30), "Mon 5, 2:00 PM–3:30 PM"},
        {us, "kk", local(5, 23, 0), local(6, 0, 30), "Mon 5, 11:00 PM–12:30 AM"},
        {QLocale(QLocale::Russian, QLocale::Russia), "en", local(5, 23, 0), local(6, 0, 30), "пн, 5, 23:00–00:30"},
        {QLocale(QLocale::Kazakh, QLocale::Kazakhstan), "ru", local(9, 9, 5), local(9, 10, 0), "9, жм, 09:05–10:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const LanguageScope language(QString::fromLatin1(c.language));
        EXPECT_EQ(SpanLabel::of(c.start, c.end, c.locale), QString::fromUtf8(c.text));
        EXPECT_EQ(SpanLabel::of(CircleBusyMath::Span{c.start, c.end}, c.locale), SpanLabel::of(c.start, c.end, c.locale));
    }
}

}  // namespace busy_times_model_test
