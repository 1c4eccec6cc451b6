#pragma once

class BookingSetupModel;
class QVBoxLayout;

// The how step: how a booked meeting is held, the Google Calendar
// connection, the host's own link, the note for booked guests, "More
// options" with the availability choices, and the footer that opens booking
// or finishes.
namespace BookingHowStep {

void build(BookingSetupModel& model, QVBoxLayout* form);

}  // namespace BookingHowStep
