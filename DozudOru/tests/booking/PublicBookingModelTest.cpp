/*
 * Exercises the public booking page through PublicBookingModel and through PublicBookingSheet,
 * which is built on such a model. The fixture scripts one page, reached by the token tok, on which
 * the guest already holds b1 and may hold only one booking, so picking a time means a move rather
 * than a new booking. Tests change page, pageStatus, actionStatus and answerCode between calls;
 * the handler reads them at the moment of each request.
 */
#include "DozudOru/booking/pages/BookingLinks.h"
#include "DozudOru/booking/pages/PublicBookingModel.h"
#include "DozudOru/booking/pages/PublicBookingSheet.h"
#include "DozudOru/booking/setup/BookingChip.h"
#include "DozudOru/tests/MainTabTestSupport.h"
#include "DozudOru/tests/booking/BookingFixtures.h"

#include "design-system/ZazorButtonRole.h"
#include "l10n/engine/L10n.h"
#include "testing/RunTask.h"

#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace public_booking_model_test {

using namespace booking_fixtures;
using main_tab_test_support::ScriptedService;
using main_tab_test_support::TestSession;

class PublicPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        test.startLocal();
        service.handler = [this](const ZazorClient::Request& request) -> ZazorClient::Response {
            const QString path = ScriptedService::pathOf(request);
            // Loading the page and booking anew share one path and differ only in the method, so
            // the GET has to be matched first. What falls through to the next branch is a new
            // booking or a move.
            if (path == "api/v1/book/tok" && request.method == "GET")
                return {pageStatus, body(page)};
            if (path == "api/v1/book/tok" || path.endsWith("/move"))
                return {actionStatus, actionStatus == 200 ? body(booking("new", 5)) : QByteArray(R"({"error":{"code":"taken"}})")};
            // Carries an error body under whatever actionStatus is set, so a test of proposal
            // answers sets a failing status as well.
            if (path.endsWith("/proposal"))
                return {actionStatus, QByteArray(R"({"error":{"code":")") + answerCode + R"(","message":"x"}})"};
            return {404, "{}"};
        };
    }

    // The returned function captures the fixture and asks the session for its client at each call,
    // so it must not outlive the fixture. The models and sheets here are locals of the test bodies
    // and go first.
    BookingClient client()
    {
        return [this] { return test.session.client(); };
    }

    ScriptedService service;
    TestSession test{service.transport()};
    // Three times cover the three states: 5 is free, 6 has no places left, and 7 is the guest's
    // own b1. With perPersonLimit 1 and one booking held, the limit is reached.
    QJsonObject page = publicPage({meeting(5), meeting(6, 0), meeting(7, 1, "b1")}, {booking("b1", 7)},
                                  {{"perPersonLimit", 1}, {"timeZone", "UTC"}});
    int pageStatus = 200;
    int actionStatus = 200;
    QByteArray answerCode = "proposal_changed";
};

TEST_F(PublicPage, OneBookingAllowedAndHeldMovesIt)
{
    PublicBookingModel model(client(), nullptr, "tok");
    runTask(model.load());
    // The limit is used up, so the model names b1 as the booking that the next pick replaces.
    EXPECT_EQ(model.moveTarget().replaced, QString("b1"));
    model.pick(at(6));
    EXPECT_FALSE(model.chosenMeeting()) << "a full meeting gives no bar";
    model.pick(at(5));
    ASSERT_TRUE(model.chosenMeeting());

    actionStatus = 409;
    runTask(model.book());
    EXPECT_EQ(service.count("api/v1/bookings/b1/move"), 1);
    // The count goes by path and would include a POST that books anew. Two therefore means the
    // first load plus the reload after the refusal.
    EXPECT_EQ(service.count("api/v1/book/tok"), 2) << "two loads, no new booking";
    EXPECT_EQ(model.result(), QString("Someone just took this time. Your booking is unchanged — pick another time."));
    EXPECT_TRUE(model.failed());
    EXPECT_EQ(model.picked(), at(5)) << "the pick stays after a refusal";

    actionStatus = 200;
    // Retries without picking again, which works because the refusal kept the pick. Success then
    // clears it.
    runTask(model.book());
    EXPECT_FALSE(model.failed());
    EXPECT_TRUE(model.result()->startsWith("Booking moved: "));
    EXPECT_FALSE(model.picked());
    EXPECT_FALSE(model.busy());

    // A page that allows more: the pick books anew.
    page["perPersonLimit"] = 3;
    // The model takes the new limit only from a load; until then it would still move b1.
    runTask(model.load());
    model.pick(at(5));
    runTask(model.book());
    // The last request is the reload that follows a successful booking, so the POST is the one
    // before it.
    const ZazorClient::Request& booked = service.requests.at(service.requests.size() - 2);
    EXPECT_EQ(booked.method, "POST");
    EXPECT_EQ(QJsonDocument::fromJson(booked.body.value_or("{}")).object(),
              QJsonObject({{"start", ZazorClient::encodeDate(at(5))}}))
        << "booked anew, then the page reloaded";
}

TEST_F(PublicPage, AnswersAndLoadsKeepWhatIsShown)
{
    PublicBookingModel model(client(), nullptr, "tok");
    pageStatus = 404;
    runTask(model.load());
    EXPECT_TRUE(model.gone());
    pageStatus = 200;
    runTask(model.load());
    EXPECT_FALSE(model.gone());
    // A 404 on the first load made the page gone, but a 500 after a good load must neither do that
    // nor discard the page.
    pageStatus = 500;
    runTask(model.load());
    EXPECT_FALSE(model.gone()) << "a page shown stays";
    ASSERT_TRUE(model.page());

    pageStatus = 200;
    auto b1 = model.page()->mine->first();
    // The served page has no proposal, so one is set on this local copy, which is what answer()
    // receives.
    b1.proposal = Components::Schemas::Booking::ProposalPayload{at(9), at(10), {}};
    actionStatus = 409;
    // The status is 409 both times, so the error code alone selects the text: proposal_changed has
    // its own, and the other code gets the text for a time already taken.
    const std::pair<QByteArray, QString> answers[] = {
        {"proposal_changed", "The time has just changed — look at the new suggestion"},
        {"other", "Someone just took this time. Your booking is unchanged — pick another time."}};
    for (const auto& [code, text] : answers) {
        answerCode = code;
        runTask(model.answer(b1, true));
        EXPECT_EQ(model.result(), text);
    }
}

TEST_F(PublicPage, TheSheetShowsStatesAndTheBar)
{
    // The opener ignores the address and returns false, so the test opens no link.
    BookingLinks::setOpener([](const QUrl&) { return false; });
    PublicBookingSheet sheet(client(), nullptr, "tok", [] {}, [] {});
    EXPECT_TRUE(sheet.findChild<QWidget*>("booking.page.loading"));
    runTask(sheet.model().load());
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet.findChild<QLabel*>("booking.page.notice")->text(),
              "You can book once here. Pick a time and we’ll move your booking to it.");
    EXPECT_TRUE(sheet.findChild<QWidget*>("calendarCopy")) << "the guest's booking can be copied into a calendar";
    // Times are drawn as every booking choice; a full one struck through and half seen.
    auto* full = sheet.findChild<BookingChip*>("booking.page.time." + at(6).toString(Qt::ISODate));
    ASSERT_TRUE(full);
    EXPECT_FALSE(full->isEnabled());
    EXPECT_TRUE(full->look().struck);
    // The cast gives null when the chip has no effect or one of another kind, so the check covers
    // both before the opacity is read.
    auto* faded = qobject_cast<QGraphicsOpacityEffect*>(full->graphicsEffect());
    ASSERT_TRUE(faded);
    EXPECT_DOUBLE_EQ(faded->opacity(), 0.5);
    auto* free = sheet.findChild<BookingChip*>("booking.page.time." + at(5).toString(Qt::ISODate));
    ASSERT_TRUE(free);
    EXPECT_FALSE(free->graphicsEffect());
    // Only a full time is half seen: a chip that takes no press for another
    // reason (the guest's own time, a request under way) stays whole.
    free->setEnabled(false);
    // Disabling the chip by hand separates the two conditions: fading must follow from the time
    // being full, not from the chip being disabled.
    EXPECT_FALSE(free->graphicsEffect());
    free->setEnabled(true);
    free->click();
    QCoreApplication::processEvents();
    auto* submit = sheet.findChild<QPushButton*>("booking-submit");
    // The sheet is never shown, so isVisible() could not be true; isHidden() tells whether the bar
    // itself was put away.
    EXPECT_FALSE(submit->isHidden());
    // The pick replaces b1 under the limit of one, so the button offers a move and not a new
    // booking.
    EXPECT_TRUE(submit->text().startsWith("Move my booking to "));
}

// The card's borderless buttons are drawn by role, so their colours follow
// the appearance: links in the primary colour, the cancel in the danger one.
TEST_F(PublicPage, TheBookingCardsBorderlessButtonsAreDrawnByRole)
{
    PublicBookingSheet sheet(client(), nullptr, "tok", [] {}, [] {});
    // The three buttons belong to the card of a booking already held, so the page with b1 has to
    // be loaded before they can be found.
    runTask(sheet.model().load());
    QCoreApplication::processEvents();
    const std::pair<const char*, ZazorButtonRole> cases[] = {
        {"booking.page.move", ZazorButtonRole::link},
        {"booking.page.mine", ZazorButtonRole::link},
        {"booking.page.cancelBooking", ZazorButtonRole::plainDestructive},
    };
    for (const auto& [name, role] : cases) {
        auto* button = sheet.findChild<QPushButton*>(QLatin1String(name));
        ASSERT_TRUE(button) << name;
        EXPECT_EQ(ZazorButtonRoles::of(button), role) << name;
    }
}

}  // namespace public_booking_model_test
