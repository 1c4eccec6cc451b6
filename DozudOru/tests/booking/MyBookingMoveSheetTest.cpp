/*
 * Drives the move sheet of MyBookingsView through one full move, with HeldService holding back
 * each answer until the test gives it. The order matters: list, offered times, the move itself,
 * then the reloads that follow. Between the click on a time and the move's answer the sheet must
 * refuse to close.
 */
#include "DozudOru/booking/pages/MyBookingsModel.h"
#include "DozudOru/booking/pages/MyBookingsView.h"
#include "DozudOru/tests/booking/BookingFixtures.h"
#include "DozudOru/tests/calendar/HeldService.h"

#include "l10n/engine/L10n.h"

#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace my_booking_move_sheet_test {

using namespace booking_fixtures;
using held_service::HeldService;

// Looks at visibility because a closed dialog can still be a child of the window. Returns null
// when no dialog is visible.
QDialog* sheetOf(QWidget& window)
{
    for (QDialog* dialog : window.findChildren<QDialog*>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

TEST(MyBookingMoveSheet, AMoveInFlightKeepsTheSheetUntilTheServiceAnswers)
{
    L10n::configure(QStringLiteral("en"), {});
    HeldService service;
    QWidget window;
    // Created without a parent; adding it to the window's layout gives it to the window, which is
    // destroyed before service.
    auto* view = new MyBookingsView([&service] { return service.client(); }, nullptr);
    (new QVBoxLayout(&window))->addWidget(view);
    window.show();
    MyBookingsModel& model = view->model();
    model.start();
    service.answer(200, list({booking("a", 1)}));
    ASSERT_EQ(model.items().size(), 1);

    model.openMove(model.items().first());
    QDialog* sheet = sheetOf(window);
    ASSERT_TRUE(sheet);
    // Answers the request for offered times made by openMove(); the first offered time becomes
    // option 0.
    service.answer(200, body({{"meetings", QJsonArray{meeting(5)}}}));
    auto* option = sheet->findChild<QPushButton*>(QStringLiteral("booking.move.option.0"));
    ASSERT_TRUE(option);
    QTest::mouseClick(option, Qt::LeftButton);
    ASSERT_TRUE(model.busy());

    // Neither Escape nor the window's close button ends a move that runs.
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(model.moving());
    sheet->close();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(model.moving());

    // The service's answer ends it: the sheet goes with the move done.
    service.answer(200, body(booking("a", 5)));
    EXPECT_FALSE(model.moving());
    EXPECT_FALSE(sheetOf(window));
    // Tested anew after each answer, so requests that an answer sets off are finished too.
    while (!service.pending.empty())
        service.answer(200, list({booking("a", 5)}));
    EXPECT_FALSE(model.busy());

    // Without work in flight Escape closes the sheet.
    model.openMove(model.items().first());
    sheet = sheetOf(window);
    ASSERT_TRUE(sheet);
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(model.moving());
    // The sheet is closed, but its request for times may still wait; it gets an answer while the
    // model and service exist.
    while (!service.pending.empty())
        service.answer(200, body({{"meetings", QJsonArray{}}}));
}

} // namespace my_booking_move_sheet_test
