/*
 * Drives the booking setup model, its rules and the widgets built from it with a scripted service.
 * An answer stored under method and path wins over the fixture's defaults, and page is what the
 * default page request returns. Requests are recorded, so tests check what was sent through
 * counts, last bodies and queries, and compare counts to tell whether a reload happened. The steps
 * are built from the model's state at that moment, so a test that wants to see a later state
 * builds the step again.
 */
#include "DozudOru/booking/google/GoogleCalendarReturn.h"
#include "DozudOru/booking/setup/BookingFormat.h"
#include "DozudOru/booking/setup/BookingSetupModel.h"
#include "DozudOru/booking/setup/BookingSetupRules.h"
#include "DozudOru/booking/setup/BookingSetupSheet.h"
#include "DozudOru/booking/reminders/GoogleStuckRow.h"
#include "DozudOru/booking/setup/BookingHowStep.h"
#include "DozudOru/booking/setup/BookingTimePicker.h"
#include "DozudOru/booking/setup/BookingWhenStep.h"
#include "DozudOru/booking/setup/BookingChip.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "DozudOru/booking/setup/CancelBookingDialog.h"
#include "DozudOru/tests/BrowserSpy.h"
#include "DozudOru/tests/MainTabTestSupport.h"
#include "design-system/Theme.h"

#include "api/client/APIError.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Common.h"
#include "testing/RunTask.h"

#include <QtCore/QJsonArray>
#include <QtCore/QUrlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace booking_setup_model_test {

using namespace main_tab_test_support;
using Components::Schemas::BookingPage;
using Components::Schemas::BookingSettings;

// The model's clock in these tests. Bookings and preview times are counted from it, so what is
// past or still ahead does not depend on the day the tests run.
const QDateTime now(QDate(2026, 6, 10), QTime(12, 0), Qt::UTC);

// The settings most tests start from. There is no limit per person, no meeting link and no length
// here, so the tests also cover how missing values are shown and saved.
QJsonObject pageJson()
{
    return {{"capacity", 2},         {"minHoursAhead", 0}, {"maxDaysAhead", 14}, {"gapMinutes", 5},
            {"meetingMode", "none"}, {"itemId", "i1"},     {"open", true},       {"bookable", true},
            {"upcoming", 1},         {"timeZone", "Asia/Almaty"},
            {"googleCalendar", QJsonObject{{"available", false}, {"connected", false}, {"stuck", 0}}}};
}

// A half-hour booking of the page's item by a guest. One that started less than 30 minutes before
// now has therefore not ended yet.
QJsonObject bookingJson(const QString& id, const QDateTime& start)
{
    return {{"id", id},
            {"itemId", "i1"},
            {"title", "Call"},
            {"start", ZazorClient::encodeDate(start)},
            {"end", ZazorClient::encodeDate(start.addSecs(1800))},
            {"status", "confirmed"},
            {"host", QJsonObject{{"userId", "h"}}},
            {"person", QJsonObject{{"userId", "g"}, {"name", "Ann"}}},
            {"createdAt", ZazorClient::encodeDate(start.addDays(-3))}};
}

// Without a next value the key is left out, which marks the last page.
QByteArray list(const QJsonArray& items, const std::optional<QString>& next = std::nullopt)
{
    QJsonObject body{{"items", items}};
    if (next)
        body["nextCursor"] = *next;
    return QJsonDocument(body).toJson();
}

// The error body of a refusal. The message is the same for each code, so a notice that tells
// refusals apart has to come from the code.
QByteArray refusal(const QString& code)
{
    return QJsonDocument(QJsonObject{{"error", QJsonObject{{"code", code}, {"message", "no"}}}}).toJson();
}

// Joins the scripted service, a session on its transport and the state that the service answers
// from. The handler reads page and answers at each request, so changes made during a test count
// from the next request on.
class BookingSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        service.handler = [this](const ZazorClient::Request& request) -> ZazorClient::Response {
            const QString path = ScriptedService::pathOf(request);
            // The method is part of the key because the same path serves both reading and saving
            // the page. The query is not, so one entry answers a request whatever its parameters.
            const auto scripted = answers.find(request.method + u' ' + path);
            if (scripted != answers.end())
                return scripted.value();
            // Does not look at the method: a save with no scripted answer succeeds and returns the
            // page as it stands, without the change.
            if (path == "api/v1/items/i1/booking")
                return {200, QJsonDocument(page).toJson()};
            if (path == "api/v1/items/i1/booking/preview")
                return {200, R"({"meetings":[]})"};
            if (path == "api/v1/items/i1/bookings")
                return {200, list({})};
            if (path == "api/v1/talk/config")
                return {200, R"({"chats":true,"calls":true,"video":true,"direct":true,"files":true,"voice":true,)"
                             R"("toItem":true,"fileMaxMb":10,"callMaxParticipants":8,"callMaxMinutes":60})"};
            // Actions such as making a link, cancelling or blocking end here until a test scripts
            // them, which is how the tests get their refusals.
            return {404, refusal("not_found")};
        };
    }

    // The model receives a copy of page parsed now. Later changes to page reach it through a load
    // or the answer to a save.
    std::unique_ptr<BookingSetupModel> model(BookingSetupStep step = BookingSetupStep::when)
    {
        auto made = std::make_unique<BookingSetupModel>(test.session, nullptr, "i1", BookingPage::fromJson(page),
                                                        step);
        // Set before anything is loaded, so that the preview's range and the ended bookings are
        // worked out from the fixed time.
        made->setClock([] { return now; });
        made->setUrlOpener([this](const QUrl& url) { opened.append(url); });
        return made;
    }

    // The body of the last settings save.
    QJsonObject savedBody() const
    {
        // Goes from the newest request back, so an earlier save is not picked up. The method is
        // compared too, since the reload after a save reads the same path. With no save at all the
        // result is an empty object.
        for (auto it = service.requests.crbegin(); it != service.requests.crend(); ++it) {
            if (it->method == "PUT" && ScriptedService::pathOf(*it) == "api/v1/items/i1/booking")
                return QJsonDocument::fromJson(it->body.value_or("{}")).object();
        }
        return {};
    }

    ScriptedService service;
    TestSession test{service.transport()};
    QJsonObject page = pageJson();
    // Keyed as "PUT api/v1/…". An entry stays in force until it is replaced or removed, also
    // across reloads.
    QHash<QString, ZazorClient::Response> answers;
    QList<QUrl> opened;
};

TEST_F(BookingSetup, SavesSendTheWholeRecordAndSeatRefusalsKeepThePage)
{
    auto setup = model();
    // The caller changes one field of the settings and the model sends the full record. A body
    // with just the mode would not match the object below.
    runTask(setup->save([](BookingSettings& settings) { settings.meetingMode = Components::Schemas::BookingMeetingMode::zazor; }));
    EXPECT_EQ(savedBody(),
              QJsonObject({{"capacity", 2}, {"minHoursAhead", 0}, {"maxDaysAhead", 14}, {"gapMinutes", 5},
                           {"perPersonLimit", 0}, {"meetingMode", "zazor"}, {"meetingLink", ""}}))
        << "no length for a whole slot, no limit as 0, no link as empty, no guest note";
    EXPECT_FALSE(setup->notice());
    EXPECT_FALSE(setup->busy());

    struct Case {
        int status;
        QByteArray body;
        QString notice;
    };
    // The third code resembles the first but is not a known one, and the last two rows have no
    // readable error. These fall back to the general text.
    const Case cases[] = {
        {409, refusal("capacity_below_booked"), BookingSetupRules::saveFailureText(std::make_exception_ptr(
                                                    ZazorClient::APIError(409, "capacity_below_booked", "")))},
        {422, refusal("capacity_over_call"), "That many people plus you won’t fit into a Zazor call"},
        {400, refusal("capacity_below"), "Something went wrong"},
        {500, "not json", "Something went wrong"},
        {0, {}, "Something went wrong"},
    };
    // The first row takes its notice from the rule itself, so the wording is fixed here; otherwise
    // the loop would compare the rule with itself.
    EXPECT_EQ(cases[0].notice,
              "More people have already booked one of the times. Move or cancel the extra bookings first");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        answers["PUT api/v1/items/i1/booking"] = {c.status, c.body};
        // The page and the preview count are taken before the save. A refusal must leave both as
        // they were, although the edit asked for a capacity of 1 instead of 2.
        const BookingPage before = setup->page();
        const int loads = service.count("api/v1/items/i1/booking/preview");
        runTask(setup->save([](BookingSettings& settings) { settings.capacity = 1; }));
        EXPECT_EQ(setup->notice(), c.notice);
        EXPECT_EQ(setup->page(), before) << "the chosen chip stays the old one";
        EXPECT_EQ(service.count("api/v1/items/i1/booking/preview"), loads) << "no reload after a refusal";
        EXPECT_FALSE(setup->busy());
    }
}

TEST_F(BookingSetup, AReloadKeepsWhatFailsAndTheTypedLink)
{
    auto setup = model();
    setup->setLinkDraft("@typed");
    // The page request fails while preview and bookings succeed, which shows that a load takes its
    // parts independently and one failure does not discard the others.
    answers["GET api/v1/items/i1/booking"] = {500, refusal("x")};
    answers["GET api/v1/items/i1/booking/preview"] = {
        200, QJsonDocument(QJsonObject{{"meetings", QJsonArray{QJsonObject{
                                                        {"start", ZazorClient::encodeDate(now.addDays(1))},
                                                        {"end", ZazorClient::encodeDate(now.addDays(1).addSecs(1800))},
                                                        {"state", "free"},
                                                        {"capacity", 1},
                                                        {"bookings", QJsonArray{}}}}}})
                 .toJson()};
    answers["GET api/v1/items/i1/bookings"] = {200, list({bookingJson("b1", now.addDays(2))})};
    runTask(setup->load());
    EXPECT_EQ(setup->preview().size(), 1) << "the other parts still load";
    EXPECT_EQ(setup->bookings().size(), 1);
    EXPECT_TRUE(setup->callsOn());
    // The typed link is not saved yet, so a load must not replace it with the page's stored one.
    EXPECT_EQ(setup->linkDraft(), "@typed");
    const auto preview = std::find_if(service.requests.cbegin(), service.requests.cend(), [](const auto& request) {
        return ScriptedService::pathOf(request) == "api/v1/items/i1/booking/preview";
    });
    // Stops the test here if no preview was requested, as the next lines read from that request.
    ASSERT_NE(preview, service.requests.cend());
    const QUrlQuery query(preview->url);
    const auto from = ZazorClient::decodeDate(query.queryItemValue("from", QUrl::FullyDecoded));
    const auto to = ZazorClient::decodeDate(query.queryItemValue("to", QUrl::FullyDecoded));
    ASSERT_TRUE(from && to);
    // The preview covers the page's whole horizon: maxDaysAhead is 14, and 14 × 86400 = 1209600
    // seconds lie between from and to.
    EXPECT_EQ(from->secsTo(*to), 14 * 86400);

    page["upcoming"] = 0;
    // The page has to load this time, because its upcoming count of 0 is what lets the model skip
    // the bookings request and empty the list.
    answers.remove("GET api/v1/items/i1/booking");
    const int lists = service.count("api/v1/items/i1/bookings");
    runTask(setup->load());
    EXPECT_TRUE(setup->bookings().isEmpty());
    EXPECT_EQ(service.count("api/v1/items/i1/bookings"), lists) << "no bookings, no request";
}

TEST_F(BookingSetup, HistoryKeepsEndedBookingsOnceAndLoadsOneAtATime)
{
    auto setup = model();
    // The first booking ended almost two days ago, the second starts in ten minutes. The service
    // sends both, and the model keeps what has ended by its own clock.
    answers["GET api/v1/items/i1/bookings"] = {
        200, list({bookingJson("old", now.addDays(-2)), bookingJson("later", now.addSecs(600))}, "c2")};
    runTask(setup->loadHistory(false));
    ASSERT_EQ(setup->history().size(), 1);
    EXPECT_EQ(setup->history()[0].id, "old") << "not ended yet, not history";
    EXPECT_EQ(setup->historyCursor(), QString("c2"));

    // The second page repeats a booking already held, as may happen when the list shifts between
    // two requests. It must be kept once, so two entries come in and one is added.
    answers["GET api/v1/items/i1/bookings"] = {
        200, list({bookingJson("old", now.addDays(-2)), bookingJson("older", now.addDays(-5))})};
    runTask(setup->loadHistory(true));
    ASSERT_EQ(setup->history().size(), 2);
    EXPECT_EQ(setup->history()[1].id, "older");
    // The second answer has no cursor, and the one from the first page must not remain.
    EXPECT_FALSE(setup->historyCursor());
    // The cursor of the first answer goes out with the request for more.
    EXPECT_EQ(QUrlQuery(service.requests.last().url).queryItemValue("cursor"), "c2");

    answers["GET api/v1/items/i1/bookings"] = {500, refusal("x")};
    runTask(setup->loadHistory(true));
    EXPECT_TRUE(setup->historyFailed());
    // A failed request for more sets the flag and leaves the loaded history in place.
    EXPECT_EQ(setup->history().size(), 2);
}

// Opening the link keeps the fresh address, moves to managing and reloads;
// a refusal says so and stays. Cancelling clears the chosen time and
// reloads, blocking says so; a refusal of either is silent.
TEST_F(BookingSetup, LinkAndBookingActionsFollowTheirAnswers)
{
    using Booking = Components::Schemas::Booking;
    auto setup = model(BookingSetupStep::how);
    // Nothing is scripted for the link yet, so this is refused: the notice appears and the step
    // stays at how.
    runTask(setup->openLink());
    EXPECT_EQ(setup->notice(), L10n::Common::error());
    EXPECT_EQ(setup->step(), BookingSetupStep::how);
    EXPECT_FALSE(setup->busy());

    answers.insert("POST api/v1/items/i1/booking/link", {200, R"({"url":"https://zazor.app/b/new"})"});
    // Counted so that the reload after the success can be seen. The comparison below asks for at
    // least one more request, not an exact number.
    const int loads = service.count("api/v1/items/i1/booking");
    runTask(setup->openLink());
    EXPECT_EQ(setup->fresh(), QStringLiteral("https://zazor.app/b/new"));
    EXPECT_EQ(setup->step(), BookingSetupStep::manage);
    EXPECT_GT(service.count("api/v1/items/i1/booking"), loads);
    EXPECT_FALSE(setup->busy());

    const Booking booked = Booking::fromJson(bookingJson("b1", now.addDays(1)));
    // The chosen time is the one whose panel is open. It is cleared when its booking is cancelled,
    // and kept when the cancel is refused.
    setup->setSelected(booked.start);
    runTask(setup->cancel(booked, Components::Schemas::BookingCancelReason::other));
    EXPECT_EQ(setup->selected(), booked.start) << "a refused cancel changes nothing";
    answers.insert("POST api/v1/bookings/b1/cancel", {200, QJsonDocument(bookingJson("b1", now.addDays(1))).toJson()});
    runTask(setup->cancel(booked, Components::Schemas::BookingCancelReason::other));
    EXPECT_FALSE(setup->selected());

    // A new model is used because the first one has already shown a notice, while here a refused
    // block has to leave it empty.
    auto quiet = model(BookingSetupStep::manage);
    runTask(quiet->block(booked));
    EXPECT_FALSE(quiet->notice());
    answers.insert("POST api/v1/bookings/b1/block", {200, R"({"cancelled":0})"});
    runTask(quiet->block(booked));
    EXPECT_EQ(quiet->notice(), L10n::Booking::blocked());
}

// Join hands a ready meeting's web address to the browser, plain http
// included; an address of another scheme, or a meeting not ready, opens
// nothing.
TEST_F(BookingSetup, JoinOpensTheMeetingsWebAddressInTheBrowser)
{
    const BrowserSpy browser;
    // Made without model(), which would install the fixture's own opener. This way the model keeps
    // its usual way of opening an address and the spy sees it.
    auto setup = std::make_unique<BookingSetupModel>(test.session, nullptr, "i1", BookingPage::fromJson(page),
                                                     BookingSetupStep::manage);
    const auto meeting = [](const char* url, const char* status = "ready") {
        QJsonObject json = bookingJson("b1", now.addDays(1));
        json.insert("meeting", QJsonObject{{"mode", "link"}, {"status", status}, {"url", url}});
        return Components::Schemas::Booking::fromJson(json);
    };
    for (const char* url : {"http://meet.example/room", "https://meet.example/room"})
        setup->join(meeting(url));
    setup->join(meeting("file:///etc/passwd"));
    setup->join(meeting("https://meet.example/later", "pending"));
    // Comparing the whole list also covers the two calls that must add nothing: the file address
    // and the meeting that is still pending.
    EXPECT_EQ(browser.opened,
              (QList<QUrl>{QUrl("http://meet.example/room"), QUrl("https://meet.example/room")}));
}

// Answering a guest's proposal reloads whatever the answer; a proposal that
// changed meanwhile says so. A meeting chat that does not open says so.
TEST_F(BookingSetup, AnsweredProposalsReloadAndAChangedOneSaysSo)
{
    using Booking = Components::Schemas::Booking;
    // A booking in two days for which the guest suggests a time in three.
    QJsonObject json = bookingJson("b2", now.addDays(2));
    json["proposal"] = QJsonObject{{"start", ZazorClient::encodeDate(now.addDays(3))},
                                   {"end", ZazorClient::encodeDate(now.addDays(3).addSecs(1800))},
                                   {"by", "guest"}};
    const Booking proposed = Booking::fromJson(json);
    auto setup = model(BookingSetupStep::manage);
    // Stands for a proposal that was replaced while the host was looking at it. The model has to
    // say so and reload, so that the current proposal is shown.
    answers.insert("POST api/v1/bookings/b2/proposal", {409, refusal("proposal_changed")});
    const int loads = service.count("api/v1/items/i1/booking");
    runTask(setup->answerProposal(proposed, true));
    EXPECT_EQ(setup->notice(), L10n::Booking::Page::proposalChanged());
    EXPECT_GT(service.count("api/v1/items/i1/booking"), loads);
    EXPECT_FALSE(setup->busy());
    const QJsonObject sent = service.lastBody("api/v1/bookings/b2/proposal");
    EXPECT_TRUE(sent.value("accept").toBool());

    // Nothing is scripted for the chat, so the request for it is refused and the general error
    // replaces the earlier notice.
    runTask(setup->openMeetingChat(proposed));
    EXPECT_EQ(setup->notice(), L10n::Common::error());
    EXPECT_FALSE(setup->busy());
}

TEST(BookingSetupRules, OnlyAScriptLinkIsKeptBack)
{
    // Capitals, a space in front and a space before the colon do not hide a script scheme. The
    // last row has the word later in a web address, where it is not the scheme, and passes, as
    // does an empty link.
    const struct {
        const char* link;
        bool script;
    } cases[] = {{"javascript:alert(1)", true}, {" JavaScript :x", true}, {"data:text/html,x", true},
                 {"vbscript:x", true},          {"@room_42", false},      {"http://room.example/a", false},
                 {"zoom.us/j/1", false},        {"", false},              {"https://room.example/javascript:x", false}};
    for (const auto& c : cases)
        EXPECT_EQ(BookingSetupRules::scriptLink(QString::fromLatin1(c.link)), c.script) << c.link;
}

// The meeting link goes to the service as typed, trimmed; the service keeps
// it, refuses it or writes it in its own form, and the field shows what it
// kept. Only a script is kept back.
TEST_F(BookingSetup, TheServiceDecidesWhichMeetingLinkItKeeps)
{
    // Set before the model is made, so that the model starts in link mode.
    page["meetingMode"] = "link";
    auto setup = model();
    struct Case {
        QString typed;
        std::optional<QString> stored;  // what the service keeps; none: nothing sent
        QString notice;
    };
    // Three outcomes are told apart. With none, nothing is sent; with an empty string, the link is
    // sent and the service keeps nothing; otherwise it keeps the text given. Keeping nothing is a
    // refusal for the http address but a success for the empty field, where nothing was asked for.
    const Case cases[] = {
        {"javascript:alert(1)", std::nullopt, "Needs an https://… link or a Telegram nick"},
        {"http://room.example/a", QString(), "Needs an https://… link or a Telegram nick"},
        {"zoom.us/j/1", "https://zoom.us/j/1", "Link saved"},
        {"  https://room.example/a\t", "https://room.example/a", "Link saved"},
        {"@nickname", "@nickname", "Link saved"},
        {"", QString(), "Link saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Counts reads as well as saves, since both use this path. An equal count afterwards means
        // neither a save nor a reload took place.
        const int puts = service.count("api/v1/items/i1/booking");
        QJsonObject answer = pageJson();
        answer["meetingMode"] = "link";
        if (c.stored && !c.stored->isEmpty())
            answer["meetingLink"] = *c.stored;
        answers["PUT api/v1/items/i1/booking"] = {200, QJsonDocument(answer).toJson()};
        // The reload reads page and not the save's answer. If they differed, the reload would
        // bring back the old link.
        page = answer;  // what the reload after the save reads
        setup->setLinkDraft(c.typed);
        runTask(setup->saveLink());
        EXPECT_EQ(setup->notice(), c.notice);
        if (!c.stored) {
            EXPECT_EQ(service.count("api/v1/items/i1/booking"), puts) << "refused before it is sent";
            continue;
        }
        // The body holds the typed text without its outer blanks and otherwise unchanged:
        // zoom.us/j/1 goes out as it is, and the https in front comes from the service's answer.
        EXPECT_EQ(savedBody()["meetingLink"].toString(), c.typed.trimmed());
        EXPECT_EQ(savedBody()["meetingMode"].toString(), "link");
        if (!c.stored->isEmpty()) {
            EXPECT_EQ(setup->linkDraft(), *c.stored);
        }
    }
}

TEST_F(BookingSetup, ASuggestionClosesThePickerOnlyWhenTheServiceTakesIt)
{
    auto setup = model();
    // Puts the model in the state of an open picker with a chosen time, the two values that a
    // refusal must keep and a success must clear.
    setup->startMoving("b1");
    const QDateTime at = now.addDays(1);
    setup->setMoveTo(at);
    answers["POST api/v1/bookings/b1/propose"] = {409, refusal("taken")};
    runTask(setup->propose("b1", at));
    EXPECT_EQ(setup->notice(), "Someone just took this time — pick another");
    EXPECT_EQ(setup->movingId(), QString("b1")) << "the picker stays open";
    EXPECT_EQ(setup->moveTo(), at);

    // The booking in the answer starts a day later than the suggested time. The notice below has
    // to name the time that was suggested, not the start found in the answer.
    answers["POST api/v1/bookings/b1/propose"] = {200, QJsonDocument(bookingJson("b1", now.addDays(2))).toJson()};
    runTask(setup->propose("b1", at));
    EXPECT_FALSE(setup->movingId());
    EXPECT_FALSE(setup->moveTo());
    // The notice uses the page's zone. The suggestion, 12:00 UTC on 11 June, therefore reads as
    // 17:00 in Almaty at UTC+5.
    const QTimeZone almaty("Asia/Almaty");
    EXPECT_EQ(setup->notice(), L10n::Booking::Sheet::proposed(BookingFormat::dayText(at, almaty) + u' '
                                                                + BookingFormat::timeText(at, almaty)));
    EXPECT_EQ(service.lastBody("api/v1/bookings/b1/propose"), QJsonObject({{"start", ZazorClient::encodeDate(at)}}));
}

// A time of the preview in its state.
BookingSetupModel::PreviewMeeting meeting(const QDateTime& start, const QString& state)
{
    return BookingSetupModel::PreviewMeeting::fromJson(QJsonObject{{"start", ZazorClient::encodeDate(start)},
                                                                   {"end", ZazorClient::encodeDate(start.addSecs(1800))},
                                                                   {"state", state},
                                                                   {"capacity", 1},
                                                                   {"bookings", QJsonArray{}}});
}

// A free time is removed and a removed one restored, each with a reload; a
// booked time opens and closes its panel; a busy one does nothing; a
// refused change says so and still reloads.
TEST_F(BookingSetup, AClickOnATimeRemovesRestoresOrOpensIt)
{
    auto setup = model();
    // The answer is the unchanged page, so an effect seen in the model cannot come from new
    // settings.
    answers["PUT api/v1/items/i1/booking/skips"] = {200, QJsonDocument(page).toJson()};
    const QDateTime at = now.addDays(1);
    struct Case {
        const char* state;
        bool skip;
    };
    // The same click sends opposite requests depending on the state: skip is true for a free time
    // and false for one already removed.
    for (const Case& c : {Case{"free", true}, Case{"skipped", false}}) {
        SCOPED_TRACE(c.state);
        const int loads = service.count("api/v1/items/i1/booking/preview");
        runTask(setup->clickMeeting(meeting(at, c.state)));
        EXPECT_EQ(service.lastBody("api/v1/items/i1/booking/skips"),
                  QJsonObject({{"start", ZazorClient::encodeDate(at)}, {"skip", c.skip}}));
        // Exactly one more preview: the change reloads once, not once for the answer and once more
        // for the step.
        EXPECT_EQ(service.count("api/v1/items/i1/booking/preview"), loads + 1) << "reloaded";
        EXPECT_FALSE(setup->busy());
        EXPECT_FALSE(setup->notice());
    }

    const int skips = service.count("api/v1/items/i1/booking/skips");
    // A move is under way when the booked time is clicked, so that opening its panel can be seen
    // to end the move.
    setup->startMoving("b1");
    runTask(setup->clickMeeting(meeting(at, "booked")));
    EXPECT_EQ(setup->selected(), at) << "the booked time's panel opens";
    EXPECT_FALSE(setup->movingId());
    runTask(setup->clickMeeting(meeting(at, "booked")));
    EXPECT_FALSE(setup->selected()) << "and closes again";
    // A busy time belongs to no booking here, so the click neither opens a panel nor sends a
    // request.
    runTask(setup->clickMeeting(meeting(at, "busy")));
    EXPECT_EQ(service.count("api/v1/items/i1/booking/skips"), skips) << "nothing sent for a booked or busy time";
    EXPECT_FALSE(setup->selected());

    // Unlike a refused save of the settings, a refused removal reloads, because the time shown may
    // no longer be in the state that was clicked.
    answers["PUT api/v1/items/i1/booking/skips"] = {500, refusal("x")};
    const int loads = service.count("api/v1/items/i1/booking/preview");
    runTask(setup->clickMeeting(meeting(at, "free")));
    EXPECT_EQ(setup->notice(), L10n::Common::error());
    EXPECT_EQ(service.count("api/v1/items/i1/booking/preview"), loads + 1);
    EXPECT_FALSE(setup->busy());
}

// Another time for a booking is a free one in the future, not the
// booking's own, in the order of its day.
TEST_F(BookingSetup, TheTimesOfferedForAMoveAreFreeFutureAndNotTheBookingsOwn)
{
    const QDateTime own = now.addDays(1);
    QJsonArray meetings;
    // One row for each reason to leave a time out: an hour in the past, the booking's own start,
    // booked, and removed. Two free times remain, three hours after the booking's own and a day
    // later.
    const QList<QPair<QDateTime, QString>> times{{now.addSecs(-3600), "free"},
                                                 {own, "free"},
                                                 {own.addSecs(3600), "booked"},
                                                 {own.addSecs(7200), "skipped"},
                                                 {own.addSecs(10800), "free"},
                                                 {now.addDays(2), "free"}};
    for (const auto& [start, state] : times)
        meetings.append(meeting(start, state).toJson());
    answers["GET api/v1/items/i1/booking/preview"] = {200,
                                                      QJsonDocument(QJsonObject{{"meetings", meetings}}).toJson()};
    auto setup = model();
    runTask(setup->load());
    // The model keeps the full preview. The selection is made in moveCandidates, so the past time
    // is still among these six.
    ASSERT_EQ(setup->preview().size(), times.size());
    QList<QDateTime> offered;
    for (const auto& candidate : setup->moveCandidates(own))
        offered.append(candidate.start);
    EXPECT_EQ(offered, (QList<QDateTime>{own.addSecs(10800), now.addDays(2)}));
}

TEST_F(BookingSetup, GoogleConsentOpensOnlyOverHttps)
{
    auto setup = model();
    for (const auto& [url, opens] : {std::pair{"https://accounts.example/consent?x=1&state=s1", true},
                                     std::pair{"http://accounts.example/consent", false},
                                     std::pair{"zazor://items/i1", false}}) {
        SCOPED_TRACE(url);
        opened.clear();
        // The awaited return is shared by the whole program, so a wait begun for the previous
        // address would be mistaken for one begun here.
        GoogleCalendarReturn::shared().forget();
        answers["POST api/v1/integrations/google-calendar/connect"] = {
            200, QJsonDocument(QJsonObject{{"url", url}}).toJson()};
        runTask(setup->connectGoogle());
        EXPECT_EQ(opened.size(), opens ? 1 : 0);
        EXPECT_EQ(GoogleCalendarReturn::shared().isWaiting(), opens) << "the return is awaited only when the page opened";
        // An address that is not opened has to produce a notice; otherwise the click would seem to
        // do nothing.
        EXPECT_EQ(setup->notice().has_value(), !opens);
    }
    // The way back leads to the how step of this item, although the model was made at the when
    // step.
    EXPECT_EQ(service.lastBody("api/v1/integrations/google-calendar/connect")["returnTo"].toString(),
              "/items/i1?booking=how");
}

TEST(BookingFormat, OffsetsGroupsAndChoices)
{
    const QDateTime at(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    // Minutes appear when they are not zero and the sign stands once for both parts: -12600
    // seconds is GMT-3:30. Seconds are dropped, so 3630 reads as GMT+1.
    const std::pair<int, const char*> offsets[] = {{0, "GMT"},        {19800, "GMT+5:30"}, {3600, "GMT+1"},
                                                   {-10800, "GMT-3"}, {-12600, "GMT-3:30"}, {20700, "GMT+5:45"},
                                                   {3630, "GMT+1"}};
    for (const auto& [seconds, text] : offsets)
        EXPECT_EQ(BookingFormat::zoneOffsetText(QTimeZone(seconds), at), text) << seconds;

    // Grouping needs nothing from an item but its start, so a bare struct will do.
    struct Timed {
        QDateTime start;
    };
    // 23:30 and 00:30 in Almaty (UTC+5) are one UTC day but two of Almaty's.
    const QList<Timed> meetings{{QDateTime(QDate(2026, 1, 15), QTime(18, 30), Qt::UTC)},
                                {QDateTime(QDate(2026, 1, 15), QTime(19, 30), Qt::UTC)},
                                {QDateTime(QDate(2026, 1, 15), QTime(18, 45), Qt::UTC)}};
    const auto groups = BookingFormat::groupedByDay(meetings, QTimeZone("Asia/Almaty"));
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].day, "2026-01-15");
    // The third meeting is at 23:45 in Almaty and comes after the one at 00:30 in the list. It
    // still joins the first group, so grouping does not rely on neighbours sharing a day.
    EXPECT_EQ(groups[0].items.size(), 2);
    EXPECT_EQ(groups[1].day, "2026-01-16");

    // A value that is missing is added and the list is sorted. One already present leaves the list
    // as it was, even out of order, as the next line shows.
    EXPECT_EQ(BookingFormat::choices({15, 30, 60}, 45), QList<qint64>({15, 30, 45, 60}));
    EXPECT_EQ(BookingFormat::choices({60, 15}, 15), QList<qint64>({60, 15}));
}


// The option rows offer their fixed values in order; a page value that is
// not among them joins and the row is sorted, "No limit" always last.
TEST(BookingSetupRules, OptionRowsAddThePagesOwnValueAndSortThen)
{
    using BookingSetupRules::Choice;
    BookingPage page = BookingPage::fromJson(pageJson());
    // Zero means no limit here and stands at the end, although it is the smallest number. It keeps
    // that place when 5 joins the row below.
    EXPECT_EQ(BookingSetupRules::choiceValues(Choice::perPerson, page), QList<qint64>({1, 2, 3, 0}));
    page.perPersonLimit = 5;
    EXPECT_EQ(BookingSetupRules::choiceValues(Choice::perPerson, page), QList<qint64>({1, 2, 3, 5, 0}));
    page.maxDaysAhead = 60;
    EXPECT_EQ(BookingSetupRules::choiceValues(Choice::horizon, page), QList<qint64>({7, 14, 30, 60, 90}));
    // For the gap, zero is an ordinary smallest value and comes first. The rule that puts zero
    // last belongs to the limit per person.
    EXPECT_EQ(BookingSetupRules::choiceValues(Choice::gap, page), QList<qint64>({0, 5, 10, 15}));
    // Zero is written in words that depend on the choice, while other values are shown as plain
    // numbers.
    EXPECT_EQ(BookingSetupRules::choiceTitle(Choice::perPerson, 0), L10n::Booking::Sheet::unlimited());
    EXPECT_EQ(BookingSetupRules::choiceTitle(Choice::gap, 0), L10n::Booking::Sheet::noGap());
    EXPECT_EQ(BookingSetupRules::choiceTitle(Choice::horizon, 60), QStringLiteral("60"));
    EXPECT_EQ(BookingSetupRules::choiceTitle(Choice::ahead, 0), L10n::Booking::Sheet::aheadNow());
}

// Folded, "More options" says the limit per person beside its title, and a
// click anywhere on that row unfolds it; unfolded, the hint goes.
TEST_F(BookingSetup, TheMoreOptionsRowFoldsAsAWhole)
{
    auto setup = model(BookingSetupStep::how);
    // Builds the step into the given widget and returns its folding row. It is called twice, since
    // the second widget has to be built from the state that the click left in the model.
    const auto build = [&setup](QWidget& step) {
        auto* form = new QVBoxLayout(&step);
        QPointer<GoogleStuckRow> stuck;
        BookingHowStep::build(*setup, form, stuck);
        return step.findChild<FullRowDisclosure*>();
    };
    QWidget folded;
    FullRowDisclosure* group = build(folded);
    ASSERT_TRUE(group);
    folded.resize(420, 900);
    folded.show();
    EXPECT_FALSE(group->isExpanded());
    // The hint is found by its text within the row's header. A label that exists but is hidden
    // does not count.
    const auto hint = [](FullRowDisclosure* row) {
        for (const QLabel* label : row->header()->findChildren<QLabel*>()) {
            if (label->text() == L10n::Booking::Sheet::unlimited() && !label->isHidden())
                return true;
        }
        return false;
    };
    EXPECT_TRUE(hint(group)) << "a page without a limit says so";
    // The click lands two pixels from the right edge, far from the title and the arrow's usual
    // places, which shows that the row reacts across its full width.
    QTest::mouseClick(group->header(), Qt::LeftButton, {}, QPoint(group->header()->width() - 2, 4));
    // The unfolded state is kept in the model, so a step that is built again comes up unfolded.
    EXPECT_TRUE(setup->more());

    QWidget unfolded;
    group = build(unfolded);
    EXPECT_TRUE(group->isExpanded());
    EXPECT_FALSE(hint(group));
}

// Each meeting mode is one button: a click on its note chooses it too, and
// the circle marks the page's mode until the saved settings come back.
TEST_F(BookingSetup, AClickAnywhereOnAModeRowSavesTheMode)
{
    // Declared before the widgets, so that it outlives the buttons whose clicks reach it.
    auto setup = model(BookingSetupStep::how);
    QWidget step;
    auto* form = new QVBoxLayout(&step);
    QPointer<GoogleStuckRow> stuck;
    BookingHowStep::build(*setup, form, stuck);
    step.resize(420, 900);
    step.show();
    auto* none = step.findChild<QAbstractButton*>("booking.mode.none");
    auto* link = step.findChild<QAbstractButton*>("booking.mode.link");
    auto* google = step.findChild<QAbstractButton*>("booking.mode.google_meet");
    ASSERT_TRUE(none && link && google);
    EXPECT_TRUE(none->isChecked());
    EXPECT_FALSE(link->isChecked());
    // The page in pageJson has its calendar neither available nor connected.
    EXPECT_FALSE(google->isEnabled()) << "Google Meet waits for a connected calendar";
    // It looks it, too: its circle and words are drawn faint.
    const auto faintness = [](QAbstractButton* row) {
        // A row without an opacity effect is drawn in full, so the missing effect is read as 1.
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(static_cast<PressButton*>(row)->label()->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    };
    EXPECT_LT(faintness(google), 1.0);
    EXPECT_EQ(faintness(none), 1.0);

    QLabel* note = nullptr;
    for (QLabel* label : link->findChildren<QLabel*>())
        if (label->text() == L10n::Booking::Sheet::modeLinkNote())
            note = label;
    ASSERT_TRUE(note);
    // The click is sent to the button itself, so the middle of the note has to be expressed in the
    // button's coordinates. That places it on the note and not on the circle or the title.
    const QPoint at = note->mapTo(link, note->rect().center());
    QTest::mouseClick(link, Qt::LeftButton, {}, at);
    EXPECT_FALSE(link->isChecked()) << "the mark follows the page";
    // The click starts the save by itself and leaves no task to run to its end, so the test lets
    // events pass until the request is seen, for two seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return savedBody().value("meetingMode") == "link"; }, 2000));
}

// Return in the new-link and block questions keeps things as they are: the
// way out is the default, so no new link is made and nobody is blocked.
TEST_F(BookingSetup, ReturnInItsQuestionsChangesNothing)
{
    BookingSetupSheet sheet(test.session, nullptr, "i1", BookingPage::fromJson(page), BookingSetupStep::when);
    sheet.show();
    QCoreApplication::processEvents();
    Components::Schemas::Booking booking = Components::Schemas::Booking::fromJson(bookingJson("b1", now));
    // The questions are looked for under the sheet's window by object name.
    const auto asked = [&sheet](const char* name) { return sheet.window()->findChild<QMessageBox*>(name); };
    sheet.model().setReissue(true);
    sheet.model().setBlocking(booking);
    // The questions come up in answer to the model's changes, so events have to run before they
    // can be found. Both are open at once, and the loop closes them one after the other.
    QCoreApplication::processEvents();
    for (const char* name : {"booking.reissueQuestion", "booking.blockQuestion"}) {
        SCOPED_TRACE(name);
        QMessageBox* box = asked(name);
        ASSERT_NE(box, nullptr);
        // Return presses the default button, so the default has to be the one that keeps things as
        // they are.
        EXPECT_EQ(box->defaultButton(), box->findChild<QPushButton*>(QString::fromLatin1(name) + ".keep"));
        const int requests = int(service.requests.size());
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Nothing may have been sent, neither the change nor a reload.
        EXPECT_EQ(int(service.requests.size()), requests);
    }
    // The model must drop the question as well; otherwise it would still count as being asked
    // after its box has closed.
    EXPECT_FALSE(sheet.model().reissue());
    EXPECT_FALSE(sheet.model().blocking().has_value());
}

// Chips stand side by side in one row, 6 points apart, however narrow the
// sheet: the row scrolls sideways and shows no scroll bars. In the more
// options each label stands 6 points over its chips.
TEST_F(BookingSetup, ChipsStayInOneRowThatScrollsSideways)
{
    auto setup = model(BookingSetupStep::how);
    // The choice rows checked below belong to the more options, which are unfolded for this.
    setup->setMore(true);
    QWidget step;
    auto* form = new QVBoxLayout(&step);
    QPointer<GoogleStuckRow> stuck;
    BookingHowStep::build(*setup, form, stuck);
    QWidget when;
    BookingWhenStep::build(*setup, new QVBoxLayout(&when));
    for (QWidget* sheet : {&step, &when}) {
        // Narrow on purpose: chips that wrapped or shrank to fit would show up here as a second
        // line or as a row that cannot scroll.
        sheet->resize(220, 1400);
        sheet->show();
    }
    const struct {
        QWidget* sheet;
        const char* prefix;
    } rows[] = {{&when, "booking.length."}, {&step, "booking.choice.1."}, {&step, "booking.choice.2."}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.prefix);
        QList<BookingChip*> chips;
        for (BookingChip* chip : row.sheet->findChildren<BookingChip*>())
            if (chip->objectName().startsWith(QLatin1String(row.prefix)))
                chips.append(chip);
        ASSERT_GE(chips.size(), 3);
        // Three steps up from a chip: the strip's content, the viewport that a QScrollArea puts
        // around it, and the area itself. Another layer around the chips would make the cast give
        // null.
        auto* strip = qobject_cast<QScrollArea*>(chips.first()->parentWidget()->parentWidget()->parentWidget());
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(strip->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The shorter rows may fit in 220, so room to scroll is required of the lengths alone.
        if (row.sheet == &when) {
            EXPECT_GT(strip->horizontalScrollBar()->maximum(), 0) << "the six lengths are wider than the sheet";
        }
        // findChildren goes by the widget tree, so the chips are put in their order on screen
        // before neighbours are compared.
        std::sort(chips.begin(), chips.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        for (qsizetype i = 1; i < chips.size(); ++i) {
            EXPECT_EQ(chips[i]->geometry().center().y(), chips[0]->geometry().center().y()) << i;
            // QRect::right() is the last pixel inside the rectangle, hence the extra 1. A chip at
            // 0 with a width of 40 has its right at 39; with the next one at 46 the gap is 46 - 39
            // - 1 = 6.
            EXPECT_EQ(chips[i]->x() - chips[i - 1]->geometry().right() - 1, 6) << i;
        }
    }
    QLabel* label = nullptr;
    for (QLabel* each : step.findChildren<QLabel*>())
        if (each->text() == BookingSetupRules::choiceLabel(BookingSetupRules::Choice::seats))
            label = each;
    ASSERT_NE(label, nullptr);
    QWidget* seats = step.findChild<BookingChip*>(QStringLiteral("booking.choice.1.1"));
    ASSERT_NE(seats, nullptr);
    auto* strip = seats->parentWidget()->parentWidget()->parentWidget();
    // From the bottom edge of the label to the top of the scrolling strip, both expressed in the
    // step's coordinates because their parents may differ.
    EXPECT_EQ(strip->mapTo(&step, QPoint(0, 0)).y() - label->mapTo(&step, QPoint(0, label->height())).y(), 6);
}

// The preview's times stand in three columns of one width, however few
// times the shown day holds.
TEST_F(BookingSetup, ThePreviewsTimesTakeAThirdOfTheRowEach)
{
    // Two times an hour apart on the same day, so the row they share has one column left over.
    const QDateTime first = now.addDays(1);
    const QDateTime second = first.addSecs(3600);
    QJsonArray meetings;
    for (const QDateTime& at : {first, second})
        meetings.append(QJsonObject{{"start", ZazorClient::encodeDate(at)},
                                    {"end", ZazorClient::encodeDate(at.addSecs(1800))},
                                    {"state", "free"},
                                    {"capacity", 1},
                                    {"bookings", QJsonArray{}}});
    answers["GET api/v1/items/i1/booking/preview"] = {200, QJsonDocument(QJsonObject{{"meetings", meetings}}).toJson()};
    auto setup = model();
    runTask(setup->load());
    ASSERT_EQ(setup->preview().size(), 2);
    QWidget when;
    BookingWhenStep::build(*setup, new QVBoxLayout(&when));
    when.resize(640, 1200);
    when.show();
    QCoreApplication::processEvents();
    const auto cellAt = [&](const QDateTime& at) {
        // A cell is named after its start in UTC, so it is found the same way whatever zone the
        // page shows.
        return when.findChild<QWidget*>(QStringLiteral("booking.cell.") + at.toUTC().toString(Qt::ISODate));
    };
    QWidget* one = cellAt(first);
    QWidget* two = cellAt(second);
    ASSERT_TRUE(one && two);
    // One pixel of difference is allowed for sharing out a width that does not divide evenly.
    EXPECT_NEAR(one->width(), two->width(), 1);
    // A third of 640 is 213. Two cells sharing the whole row would each be nearly 320 wide and
    // fail here; the lower bound below leaves room for margins and spacing.
    EXPECT_LT(one->width(), when.width() / 3) << "two times leave the third column empty";
    EXPECT_GE(one->width(), when.width() / 3 - 3 * int(Theme::Space::l));
}

// While work runs, the footer's button waits for it, whether it reads
// "Open booking" or, on an open page, "Done".
TEST_F(BookingSetup, TheFooterButtonWaitsForTheWorkUnderWay)
{
    answers["PUT api/v1/items/i1/booking/skips"] = {200, QJsonDocument(page).toJson()};
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open);
        // Set before the model is made, because the footer's wording depends on whether the page
        // is open.
        page["open"] = open;
        auto setup = model(BookingSetupStep::how);
        // The step as it is built while the time's change is under way.
        std::optional<bool> enabledWhileBusy;
        const auto answer = service.handler;
        // Wraps the usual handler so that the step can be built while a request is being answered.
        // The earlier handler is captured by value: going through service.handler would call this
        // lambda again without end.
        service.handler = [&, answer](const ZazorClient::Request& request) {
            // The first save is enough, and the check on the optional keeps a later one from
            // overwriting the result.
            if (request.method == "PUT" && !enabledWhileBusy) {
                EXPECT_TRUE(setup->busy());
                QWidget step;
                QPointer<GoogleStuckRow> stuck;
                BookingHowStep::build(*setup, new QVBoxLayout(&step), stuck);
                if (auto* primary = step.findChild<QPushButton*>(QStringLiteral("booking.howDone")))
                    enabledWhileBusy = primary->isEnabled();
            }
            return answer(request);
        };
        runTask(setup->clickMeeting(meeting(now.addDays(1), "free")));
        // The wrapper refers to variables of this round, so it has to be removed before they go.
        service.handler = answer;
        // Fails if the step had no such button or no save was sent, cases in which the next line
        // would have nothing to check.
        ASSERT_TRUE(enabledWhileBusy.has_value());
        EXPECT_FALSE(*enabledWhileBusy);
        EXPECT_FALSE(setup->busy());
    }
}

// Each booking of a booked time is headed by the time and the guest, in the
// semibold subheadline; a guest without a name reads as a dash.
TEST_F(BookingSetup, TheBookedTimeNamesEachGuestInItsHeading)
{
    auto setup = model(BookingSetupStep::when);
    // Two seats at one time, the second booking without a name.
    const auto meeting = Components::Schemas::BookingPreviewMeeting::fromJson(QJsonObject{
        {"start", ZazorClient::encodeDate(now.addDays(1))},
        {"end", ZazorClient::encodeDate(now.addDays(1).addSecs(1800))},
        {"state", "booked"},
        {"capacity", 2},
        {"bookings", QJsonArray{QJsonObject{{"id", "b1"}, {"name", "Aru"}}, QJsonObject{{"id", "b2"}}}}});
    QWidget panel;
    auto* rows = new QVBoxLayout(&panel);
    BookingTimePicker::bookedPanel(*setup, meeting, rows);
    // The heading shows the time in the zone the model works with, so the expected text is made
    // with the same one.
    const QString time = BookingFormat::timeText(meeting.start, setup->zone());
    for (const auto& [id, guest] : {std::pair{"b1", "Aru"}, std::pair{"b2", "—"}}) {
        // The title's name ends in the booking's id, which tells apart two bookings that share one
        // start.
        auto* title = panel.findChild<QLabel*>(QStringLiteral("booking.bookedTitle.") + id);
        ASSERT_TRUE(title) << id;
        EXPECT_EQ(title->text(), time + " · " + guest);
        EXPECT_EQ(title->font().weight(), QFont::DemiBold) << id;
    }
}

TEST(CancelBookingDialog, ReasonsFitTheRoleAndOnlyAChoiceCancels)
{
    L10n::configure(QStringLiteral("en"), {});
    using Reason = Components::Schemas::BookingCancelReason;
    // The lists are compared in order, since that is how the reasons are offered. The two roles
    // differ in the second entry alone.
    EXPECT_EQ(CancelBookingDialog::reasons(true),
              QList<Reason>({Reason::plansChanged, Reason::hostUnavailable, Reason::duplicate, Reason::other}));
    EXPECT_EQ(CancelBookingDialog::reasons(false),
              QList<Reason>({Reason::plansChanged, Reason::cantMakeIt, Reason::duplicate, Reason::other}));

    QWidget window;
    window.show();
    const auto booking = Components::Schemas::Booking::fromJson(bookingJson("b7", now));
    QList<std::pair<QString, Reason>> cancelled;
    int closed = 0;
    // Notes which booking and which reason arrive, so a mix-up of either would show.
    const auto cancel = [&](const Components::Schemas::Booking& chosen, Reason reason) {
        cancelled.append({chosen.id, reason});
    };
    QMessageBox* box = CancelBookingDialog::present(&window, booking, true, cancel, [&] { ++closed; });
    // The box must still be open afterwards, because the buttons below are taken from the same
    // one. The closing count of 1 further down confirms that Return did not close it.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(cancelled.isEmpty()) << "Return chooses no reason";
    EXPECT_EQ(box->findChild<QPushButton*>("cancelBooking.cant_make_it"), nullptr) << "not the host's reason";
    EXPECT_EQ(box->findChild<QPushButton*>("cancelBooking.host_unavailable")->text(), "Can’t host");
    box->findChild<QPushButton*>("cancelBooking.duplicate")->click();
    EXPECT_EQ(cancelled, (QList<std::pair<QString, Reason>>{{"b7", Reason::duplicate}}));
    // Choosing a reason both cancels and closes, each once.
    EXPECT_EQ(closed, 1);

    box = CancelBookingDialog::present(&window, booking, false, cancel, [&] { ++closed; });
    box->findChild<QPushButton*>("cancelBooking.keep")->click();
    EXPECT_EQ(cancelled.size(), 1) << "closing without a reason cancels nothing";
    // The closing callback runs for the way out too, so the caller can clear its state whichever
    // way the box ends.
    EXPECT_EQ(closed, 2);
}

}  // namespace booking_setup_model_test
