/*
 * Checks the rules behind the booking pages as plain function calls. Bookings, meetings and pages
 * are built from fixture JSON through fromJson, passed to a rule, and the answer is compared with
 * a table or a written-out list. The interface language and the link opener are set through static
 * calls and outlast the test that sets them, so a test that changes either one leaves a harmless
 * value behind.
 */
#include "DozudOru/booking/pages/BookingLinks.h"
#include "DozudOru/booking/pages/MyBookingsRules.h"
#include "l10n/engine/Formatter.h"
#include "DozudOru/booking/pages/PublicBookingRules.h"
#include "DozudOru/booking/setup/CancelBookingDialog.h"
#include "DozudOru/tests/booking/BookingFixtures.h"

#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"

#include <gtest/gtest.h>

namespace booking_pages_rules_test {

using namespace booking_fixtures;
using Components::Schemas::Booking;
using Components::Schemas::BookingMeetingMode;
using Components::Schemas::Meeting;
using PublicBookingRules::MoveTarget;

// Bookings b1 up to the count, each an hour long and starting as the one before ends; held(0) is
// empty. The first is b1, the one a limit of one is expected to move.
QList<Booking> held(int count)
{
    QList<Booking> result;
    for (int i = 1; i <= count; ++i)
        result.append(Booking::fromJson(booking("b" + QString::number(i), i)));
    return result;
}

// The rows fix the order of the decision. A move already chosen wins; then no limit, or fewer held
// than the limit, gives an empty target; then a limit of one moves the first held booking; another
// limit that is reached sets the flag instead. With a limit of 3 and 3 held the answer is {none,
// true}.
TEST(BookingPagesRules, MoveTargetFollowsTheMoveThenTheLimit)
{
    struct Case {
        const char* name;
        std::optional<QString> moving;
        std::optional<qint64> limit;
        int mine;
        MoveTarget expected;
    };
    // A limit of 0 counts as reached with nothing held, because 0 is not below 0. It must not take
    // the path of a limit of one, which needs a first booking to name.
    const Case cases[] = {
        {"no limit", std::nullopt, std::nullopt, 3, {}},
        {"below the limit", std::nullopt, 2, 1, {}},
        {"one allowed and held: it moves", std::nullopt, 1, 1, {QString("b1"), false}},
        {"one allowed, more held: the first moves", std::nullopt, 1, 2, {QString("b1"), false}},
        {"several allowed, all held", std::nullopt, 3, 3, {std::nullopt, true}},
        {"a move wins over the limit", QString("b2"), 3, 3, {QString("b2"), false}},
        {"a move without bookings", QString("x"), std::nullopt, 0, {QString("x"), false}},
        {"a limit of none held", std::nullopt, 0, 0, {std::nullopt, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PublicBookingRules::moveTarget(c.moving, c.limit, held(c.mine)), c.expected);
    }
}

TEST(BookingPagesRules, OffsetsAndTheDisplayZone)
{
    const std::pair<QByteArray, QString> zones[] = {
        {"Asia/Kolkata", "GMT+5:30"}, {"America/Sao_Paulo", "GMT-3"}, {"UTC", "GMT"}, {"Asia/Kathmandu", "GMT+5:45"}};
    // The offset is asked for at a moment, since a zone's offset can change over the year. Whole
    // hours are written without minutes, and a zero offset is a bare GMT.
    for (const auto& [zone, text] : zones)
        EXPECT_EQ(BookingFormat::zoneOffsetText(QTimeZone(zone), nine), text) << zone.constData();

    auto page = Components::Schemas::PublicBookingPage::fromJson(publicPage({}, {}, {{"timeZone", "Nowhere/Land"}}));
    EXPECT_FALSE(PublicBookingRules::hostZone(page)) << "an unknown zone is no zone";
    // With no usable host zone the system's own is shown, even though the flag did not ask for it.
    // Below, the same flag value gives Tokyo as soon as the page names a real zone, and true
    // overrides that zone.
    EXPECT_EQ(PublicBookingRules::displayZone(page, false), QTimeZone::systemTimeZone());
    page.timeZone = "Asia/Tokyo";
    EXPECT_EQ(PublicBookingRules::displayZone(page, false), QTimeZone("Asia/Tokyo"));
    EXPECT_EQ(PublicBookingRules::displayZone(page, true), QTimeZone::systemTimeZone());

    // 02:00 in Tokyo is the evening before in London: the meeting moves to that day.
    const QList<Meeting> meetings{Meeting::fromJson(meeting(-16)), Meeting::fromJson(meeting(2))};
    // meeting(-16) starts at 17:00 UTC on 9 March, 02:00 on the 10th in Tokyo, and meeting(2) at
    // 11:00 UTC, 20:00 in Tokyo: one day. London keeps UTC in early March, so there the two fall
    // on the 9th and the 10th.
    EXPECT_EQ(BookingFormat::groupedByDay(meetings, QTimeZone("Asia/Tokyo")).size(), 1);
    const auto london = BookingFormat::groupedByDay(meetings, QTimeZone("Europe/London"));
    ASSERT_EQ(london.size(), 2);
    EXPECT_EQ(london[0].day, "2026-03-09");
    // The answer is an index into the groups. at(2) is 11:00 on 10 March, which is the second
    // London group, so 1; with neither a day nor a picked time the first group is taken.
    EXPECT_EQ(PublicBookingRules::selectedDay(london, QString("2026-01-01"), at(2)), 1)
        << "an unknown day falls back to the picked time's day";
    EXPECT_EQ(PublicBookingRules::selectedDay(london, std::nullopt, std::nullopt), 0);
}

// The line, the join address and the chat flag are read from the same booking but decided apart: a
// link that cannot be joined keeps its line. A booking without a meeting takes the line from the
// page's mode, and without that mode the line says there is no online call.
TEST(BookingPagesRules, MeetingLineJoinAndChat)
{
    L10n::configure(QStringLiteral("en"), {});
    struct Case {
        QJsonObject meeting;  // empty: none
        std::optional<BookingMeetingMode> pageMode;
        QString line;
        bool join;
        bool chat;
    };
    const QJsonObject ready{{"mode", "google_meet"}, {"status", "ready"}, {"url", "https://meet.example/x"}};
    const Case cases[] = {
        {{}, BookingMeetingMode::link, "The host will send the meeting link", false, false},
        {{}, std::nullopt, "No online call — agree on the place with the host", false, false},
        {ready, std::nullopt, "Google Meet · the link is ready", true, false},
        {{{"mode", "google_meet"}, {"status", "pending"}, {"url", "https://meet.example/x"}}, std::nullopt,
         "Google Meet · the link is being prepared, we’ll notify you", false, false},
        {{{"mode", "zazor"}, {"status", "ready"}}, std::nullopt,
         "Call in Zazor · chat and call only for the people in this meeting", false, true},
        {{{"mode", "zazor"}, {"status", "unavailable"}}, std::nullopt,
         "Calls in Zazor are unavailable right now — your booking stands", false, false},
        {{{"mode", "link"}, {"status", "ready"}, {"url", "not a url"}}, std::nullopt, "Meeting link from the host", false,
         false},
        // The host's own link may be plain http; only web addresses with a
        // host go to the desktop.
        {{{"mode", "link"}, {"status", "ready"}, {"url", "http://meet.example/room"}}, std::nullopt,
         "Meeting link from the host", true, false},
        {{{"mode", "link"}, {"status", "ready"}, {"url", "HTTPS://Meet.Example/room"}}, std::nullopt,
         "Meeting link from the host", true, false},
        {{{"mode", "link"}, {"status", "ready"}, {"url", "file:///etc/passwd"}}, std::nullopt,
         "Meeting link from the host", false, false},
        {{{"mode", "link"}, {"status", "ready"}, {"url", "zoommtg://zoom.example/join?id=1"}}, std::nullopt,
         "Meeting link from the host", false, false},
        {{{"mode", "link"}, {"status", "ready"}, {"url", "https:///room"}}, std::nullopt, "Meeting link from the host",
         false, false},
    };
    for (const Case& c : cases) {
        // For a row without a meeting the key is left out altogether. Passing the empty object
        // through extra would write a meeting with no fields, which is a different booking.
        const Booking b = Booking::fromJson(c.meeting.isEmpty() ? booking("b", 1) : booking("b", 1, {{"meeting", c.meeting}}));
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(PublicBookingRules::meetingLine(b, c.pageMode), c.line);
        EXPECT_EQ(PublicBookingRules::joinAddress(b).has_value(), c.join);
        EXPECT_EQ(PublicBookingRules::showsMeetingChat(b), c.chat);
    }
}

// Join hands a meeting link over as a meeting link: plain http goes out
// there, where the other booking addresses keep to https.
TEST(BookingPagesRules, AMeetingLinkMayBePlainHttp)
{
    const QUrl base(QStringLiteral("https://api.example"));
    const QUrl plain(QStringLiteral("http://meet.example/room"));
    EXPECT_TRUE(BookingLinks::mayOpen(plain, base, BookingLinks::Kind::meeting));
    // The address and the base are the same as above, so the kind alone makes the difference.
    EXPECT_FALSE(BookingLinks::mayOpen(plain, base, BookingLinks::Kind::web));
    EXPECT_FALSE(BookingLinks::mayOpen(QUrl(QStringLiteral("tg://resolve?domain=bot")), base, BookingLinks::Kind::meeting));
    QList<QUrl> opened;
    // The lambda refers to the local list and the opener outlasts this test, so it has to be
    // replaced before the list goes out of scope.
    BookingLinks::setOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    EXPECT_TRUE(BookingLinks::open(plain, base, BookingLinks::Kind::meeting));
    EXPECT_FALSE(BookingLinks::open(QUrl(QStringLiteral("file:///etc/passwd")), base, BookingLinks::Kind::meeting));
    BookingLinks::setOpener([](const QUrl&) { return false; });
    // One address in the list shows that the refused file address was stopped before it reached
    // the opener, which would have answered true.
    EXPECT_EQ(opened, QList<QUrl>{plain});
}

TEST(BookingPagesRules, PagesAppendNewBookingsAndThePastListsOnlyEnded)
{
    const auto bookings = [](std::initializer_list<std::pair<const char*, int>> entries) {
        QList<Booking> result;
        for (const auto& [id, hour] : entries)
            result.append(Booking::fromJson(booking(id, hour)));
        return result;
    };
    const auto ids = [](const QList<Booking>& list) {
        QStringList result;
        for (const Booking& b : list)
            result.append(b.id);
        return result;
    };
    const QList<Booking> shown = bookings({{"a", 1}, {"b", 2}});
    // Bookings already shown keep their places and their repeats in the new page are dropped. The
    // rest follow in the order of the page, not by time: d starts earliest of the four and still
    // comes last.
    EXPECT_EQ(ids(MyBookingsRules::applyPage(shown, bookings({{"b", 2}, {"c", 3}, {"a", 1}, {"d", 0}}), true, false, nine)),
              QStringList({"a", "b", "c", "d"}));
    // Without appending, the page takes the place of what was shown.
    EXPECT_EQ(ids(MyBookingsRules::applyPage(shown, bookings({{"c", 3}}), false, false, nine)), QStringList({"c"}));
    // At nine only the booking that ended by then (08:00–09:00) is past.
    EXPECT_EQ(ids(MyBookingsRules::applyPage({}, bookings({{"early", -1}, {"late", 0}}), false, true, nine)),
              QStringList({"early"}));

    // Moved from hour 2 to hour -5, the booking has to leave the middle of the list. Replacing it
    // where it stood would give x, b, y.
    const Booking moved = Booking::fromJson(booking("b", -5));
    EXPECT_EQ(ids(MyBookingsRules::afterMove(bookings({{"x", 1}, {"b", 2}, {"y", 3}}), "b", moved)),
              QStringList({"b", "x", "y"}));
}

// The argument false asks for the guest's list, which has its own reason for not coming in place
// of the host's.
TEST(BookingPagesRules, AGuestCannotGiveTheHostsReason)
{
    using Components::Schemas::BookingCancelReason;
    const QList<BookingCancelReason> reasons = CancelBookingDialog::reasons(false);
    EXPECT_FALSE(reasons.contains(BookingCancelReason::hostUnavailable));
    EXPECT_EQ(reasons.first(), BookingCancelReason::plansChanged);
    EXPECT_TRUE(reasons.contains(BookingCancelReason::cantMakeIt));
}

// A day's header carries its year, every word starting with a capital, in
// the interface language; a move option is its day and time, an en dash
// and the end's time alone, also past midnight, as the desktop writes them
// whatever the interface language.
TEST(MyBookingsDays, DayHeadersInTheInterfaceLanguageAndMoveOptionsInTheDesktops)
{
    // Noon UTC is the same day in every zone the test may run in.
    const QDateTime friday(QDate(2026, 12, 18), QTime(12, 0), Qt::UTC);
    const struct {
        const char* language;
        const char* header;
    } cases[] = {{"ru", "Пятница, 18 Декабря 2026 Г."},
                 {"kk", "2026 Ж. 18 Желтоқсан, Жұма"},
                 {"en", "Friday, December 18, 2026"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        L10n::configure(QString::fromLatin1(c.language), {});
        EXPECT_EQ(MyBookingsRules::dayHeader(friday), QString::fromUtf8(c.header));
        // The expected option text is put together from the desktop's own formats, because they
        // differ from machine to machine, unlike the headers above, which are written out.
        const L10n::SystemDates desktop;
        const QString day = desktop.dayMonth(desktop.dateOf(friday), true);
        // In UTC, 90 minutes after noon is 13:30 the same day, while 13 × 60 = 780 minutes is
        // 01:00 the next day. The second end must still appear without a date.
        for (const qint64 minutes : {90, 13 * 60}) {
            const QDateTime end = friday.addSecs(minutes * 60);
            EXPECT_EQ(MyBookingsRules::optionText(friday, end),
                      day + ", " + desktop.time(friday) + u'\u2013' + desktop.time(end));
        }
    }
    // The loop may have left another language set, so English is put back for the tests that run
    // later.
    L10n::configure(QStringLiteral("en"), {});
}

}  // namespace booking_pages_rules_test
