#pragma once

#include "api/schema/Schemas/Booking.h"
#include "api/schema/Schemas/BookingCancelReason.h"

#include <QtCore/QList>

#include <functional>

class QMessageBox;
class QWidget;

// "Why are you cancelling?": the one question before any booking is
// cancelled, with the reasons that fit the one cancelling (the host or the
// guest). It calls nothing itself: the owner cancels.
namespace CancelBookingDialog {

using Reason = Components::Schemas::BookingCancelReason;
using Cancel = std::function<void(const Components::Schemas::Booking&, Reason)>;

// Every reason in its order, less "can't make it" for the host and "can't
// host" for the guest.
QList<Reason> reasons(bool host);

// A window-modal question over anchor's window, one destructive button per
// reason (object names "cancelBooking.<wire value>") and Cancel. `closed`
// runs whenever it goes, after a choice too, so the owner empties its state;
// a choice then runs `cancel` with the booking.
QMessageBox* present(QWidget* anchor, const Components::Schemas::Booking& booking, bool host, Cancel cancel,
                     std::function<void()> closed);

}  // namespace CancelBookingDialog
