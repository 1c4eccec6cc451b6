#pragma once

#include <QtCore/QPointer>

class BookingSetupModel;
class GoogleStuckRow;
class QVBoxLayout;

// The how step: how a booked meeting is held, the Google Calendar
// connection, the host's own link, the note for booked guests, "More
// options" with the availability choices, and the footer that opens booking
// or finishes.
namespace BookingHowStep {

// `stuckRow` is the row of stuck Google Calendar removals kept across
// rebuilds, so that a retry under way stays under way (made when empty).
void build(BookingSetupModel& model, QVBoxLayout* form, QPointer<GoogleStuckRow>& stuckRow);

}  // namespace BookingHowStep
