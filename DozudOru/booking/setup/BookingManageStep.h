#pragma once

class BookingSetupModel;
class QVBoxLayout;

// The manage step: whether booking is open, the link with copy, a new link,
// opening or closing booking, the way back to the settings, the upcoming
// bookings with their actions, and the note about notifications.
namespace BookingManageStep {

void build(BookingSetupModel& model, QVBoxLayout* form);

}  // namespace BookingManageStep
