#pragma once

#include "api/schema/Schemas/BookingPreviewMeeting.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

class BookingSetupModel;
class QVBoxLayout;

// Moving a booking to another time: the panel of a booked preview time (one
// block per booking: suggest another time, cancel, keep) and the picker of
// the host's free future times with its "Suggest" button.
namespace BookingTimePicker {

void bookedPanel(BookingSetupModel& model, const Components::Schemas::BookingPreviewMeeting& meeting,
                 QVBoxLayout* rows);
void picker(BookingSetupModel& model, const QString& bookingId, const QDateTime& current, QVBoxLayout* rows);

}  // namespace BookingTimePicker
