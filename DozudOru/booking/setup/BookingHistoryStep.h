#pragma once

class BookingSetupModel;
class QVBoxLayout;

// The history step: the item's past bookings page by page, and the way back
// to the upcoming ones.
namespace BookingHistoryStep {

void build(BookingSetupModel& model, QVBoxLayout* form);

}  // namespace BookingHistoryStep
