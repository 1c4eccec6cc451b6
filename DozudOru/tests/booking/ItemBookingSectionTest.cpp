/*
 * Checks how an item's booking row follows the BookingPage that the service returns. The pure
 * rules in BookingRowRules are tested on pages parsed from pageJson(), and a real
 * ItemBookingSection is tested against the fixture's handler, which serves JSON of the same shape.
 * A test steers the service by changing status and answer between loads, since the handler reads
 * both afresh for every request.
 */
#include "DozudOru/booking/setup/BookingRowRules.h"
#include "DozudOru/booking/setup/BookingSetupSheet.h"
#include "DozudOru/booking/setup/ItemBookingSection.h"
#include "DozudOru/tests/MainTabTestSupport.h"

#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace item_booking_section_test {

using namespace main_tab_test_support;
using Components::Schemas::BookingPage;

// A past of nullopt leaves the key out, which is not the same JSON as "past": 0; the first two
// cases of the table below require the same row for both.
QJsonObject pageJson(bool bookable, bool open, int upcoming, std::optional<int> past)
{
    QJsonObject page{{"capacity", 1},          {"minHoursAhead", 0}, {"maxDaysAhead", 14}, {"gapMinutes", 0},
                     {"meetingMode", "none"},  {"itemId", "i1"},     {"open", open},       {"bookable", bookable},
                     {"upcoming", upcoming},
                     {"googleCalendar", QJsonObject{{"available", false}, {"connected", false}, {"stuck", 0}}}};
    if (past)
        page["past"] = *past;
    return page;
}

BookingPage page(bool bookable, bool open, int upcoming, std::optional<int> past)
{
    return BookingPage::fromJson(pageJson(bookable, open, upcoming, past));
}

class ItemBookingRow : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        // With a status other than 200 the handler sends an error body, so a changed answer
        // reaches the section only on a successful load.
        service.handler = [this](const ZazorClient::Request&) -> ZazorClient::Response {
            if (status != 200)
                return {status, R"({"error":{"code":"x","message":"x"}})"};
            return {200, QJsonDocument(answer).toJson()};
        };
    }

    // Declared before test, whose initializer takes this service's transport.
    ScriptedService service;
    TestSession test{service.transport()};
    int status = 200;
    QJsonObject answer = pageJson(true, true, 3, 1);
};

TEST_F(ItemBookingRow, FaceAndStartingStepFollowThePage)
{
    using Step = BookingSetupStep;
    struct Case {
        BookingPage page;
        QString status;
        bool muted;
        std::optional<QString> action;
        bool enabled;
        Step step;
    };
    const QString hint = "To open booking, set a “from–to” time or schedule slots. Private islands have no booking.";
    // With bookable false the row offers history only if there is something to show: past 2, or an
    // open page with upcoming 1, enables it, while past 0 leaves it disabled. With bookable true,
    // a closed page with upcoming 0 starts at the when step even though past is 5; upcoming 2 is
    // enough to start at manage.
    const Case cases[] = {
        {page(false, false, 0, std::nullopt), hint, true, std::nullopt, false, Step::history},
        {page(false, false, 0, 0), hint, true, std::nullopt, false, Step::history},
        {page(false, false, 0, 2), hint, true, "Booking history", true, Step::history},
        {page(false, true, 1, std::nullopt), hint, true, "Booking history", true, Step::history},
        {page(true, false, 0, 5), "Closed", false, "Set up", true, Step::when},
        {page(true, false, 2, std::nullopt), "Closed", false, "Open", true, Step::manage},
        {page(true, true, 3, std::nullopt), "Open · bookings: 3", false, "Open", true, Step::manage},
        {page(true, true, 0, std::nullopt), "Open · bookings: 0", false, "Open", true, Step::manage},
    };
    for (const Case& c : cases) {
        // The cases have no names, so a failure is identified by its page as compact JSON.
        SCOPED_TRACE(QJsonDocument(c.page.toJson().toObject()).toJson(QJsonDocument::Compact).toStdString());
        const BookingRowRules::Face face = BookingRowRules::face(c.page);
        EXPECT_EQ(face.status, c.status);
        EXPECT_EQ(face.muted, c.muted);
        EXPECT_EQ(face.action, c.action);
        EXPECT_EQ(face.enabled, c.enabled);
        EXPECT_EQ(BookingRowRules::startStep(c.page), c.step);
    }
}

TEST_F(ItemBookingRow, OnlyAFirstFailedLoadAsksForAConnection)
{
    ItemBookingSection section(test.session, nullptr, "i1");
    auto* needsNetwork = section.findChild<QLabel*>("booking.needsNetwork");
    auto* row = section.findChild<QAbstractButton*>("booking-row");
    ASSERT_TRUE(needsNetwork && row);
    // The section is never shown here, so isVisible() would be false whatever the state.
    // isHidden() tells whether a child was hidden explicitly.
    EXPECT_TRUE(needsNetwork->isHidden() && row->isHidden()) << "only the header before the first answer";

    status = 0;
    runTask(section.load());
    EXPECT_TRUE(section.failed());
    EXPECT_FALSE(needsNetwork->isHidden());
    EXPECT_TRUE(row->isHidden());

    status = 200;
    runTask(section.load());
    EXPECT_FALSE(section.failed());
    EXPECT_TRUE(needsNetwork->isHidden());
    EXPECT_FALSE(row->isHidden());
    EXPECT_EQ(service.paths().last(), "api/v1/items/i1/booking");

    // The 500 carries the error body, not the new answer with upcoming 0, so the page must still
    // hold the 3 from the load before.
    status = 500;
    answer = pageJson(true, false, 0, std::nullopt);
    runTask(section.load());
    EXPECT_FALSE(section.failed()) << "a later failure keeps the row silently";
    EXPECT_TRUE(needsNetwork->isHidden());
    EXPECT_EQ(section.page()->upcoming, 3);
}

TEST_F(ItemBookingRow, TheRowOpensTheSheetAtItsStepAndClosingItReloads)
{
    QWidget window;
    auto* section = new ItemBookingSection(test.session, nullptr, "i1", &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, eventWaitMs));
    runTask(section->load());
    // Taken after the first load, so that the reload caused by closing the sheet shows up as a
    // higher count.
    const int loads = service.count("api/v1/items/i1/booking");

    auto* row = section->findChild<QAbstractButton*>("booking-row");
    row->click();
    ASSERT_TRUE(section->showsSheet());
    auto* sheet = window.window()->findChild<BookingSetupSheet*>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->step(), BookingSetupStep::manage);
    EXPECT_EQ(sheet->page().upcoming, 3);

    // Set before the sheet is dismissed, because closing it starts the reload that has to pick up
    // the 4.
    answer = pageJson(true, true, 4, 1);
    ASSERT_TRUE(SheetHost::dismissSheet(sheet));
    EXPECT_FALSE(section->showsSheet());
    // The reload runs on its own after the close: first wait for the request, then for its answer
    // to reach the page.
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.count("api/v1/items/i1/booking") > loads; }, eventWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return section->page()->upcoming == 4; }, eventWaitMs));
}

TEST_F(ItemBookingRow, AnItemWithNothingToBookOrShowCannotBeClicked)
{
    answer = pageJson(false, false, 0, std::nullopt);
    ItemBookingSection section(test.session, nullptr, "i1");
    runTask(section.load());
    auto* row = section.findChild<QAbstractButton*>("booking-row");
    EXPECT_FALSE(row->isEnabled());
}

}  // namespace item_booking_section_test
