#pragma once

class BookingSetupModel;
class QVBoxLayout;

// The when step: the meeting length, the zone the times are told in, the
// coming times day by day as guests will see them (a click removes or
// restores a time for its date, or opens a booked time's panel), and the
// way on to the how step.
namespace BookingWhenStep {

void build(BookingSetupModel& model, QVBoxLayout* form);

}  // namespace BookingWhenStep
