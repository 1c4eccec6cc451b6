/*
 * Asks for a cancellation reason without blocking the caller. The role decides which reasons are
 * offered, each becomes a button, and a click hands the booking and its reason to the caller's
 * callback. The box deletes itself when it closes, so the returned pointer must not be kept past
 * that point.
 */
#include "DozudOru/booking/setup/CancelBookingDialog.h"

#include "l10n/engine/L10n.h"
#include "l10n/generated/Booking.h"

#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

using Components::Schemas::Booking;
using Components::Schemas::BookingCancelReason;

QList<BookingCancelReason> CancelBookingDialog::reasons(bool host)
{
    // The reason that only the other side could give, left out below. For a host that is
    // cantMakeIt, so plansChanged, hostUnavailable, duplicate and other remain, in that order.
    const BookingCancelReason others = host ? BookingCancelReason::cantMakeIt : BookingCancelReason::hostUnavailable;
    QList<BookingCancelReason> offered;
    for (const BookingCancelReason reason : {BookingCancelReason::plansChanged, BookingCancelReason::cantMakeIt,
                                             BookingCancelReason::hostUnavailable, BookingCancelReason::duplicate,
                                             BookingCancelReason::other}) {
        if (reason != others)
            offered.append(reason);
    }
    return offered;
}

QMessageBox* CancelBookingDialog::present(QWidget* anchor, const Booking& booking, bool host, Cancel cancel,
                                          std::function<void()> closed)
{
    auto* box = new QMessageBox(anchor ? anchor->window() : nullptr);
    box->setObjectName(QStringLiteral("cancelBooking"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(L10n::Booking::cancelTitle());
    box->setText(L10n::Booking::cancelTitle());
    for (const BookingCancelReason reason : reasons(host)) {
        // The wire value serves both as the end of the text's key and as the end of the object
        // name, so a new reason also needs a text under "booking.reasons.".
        const QString wire = Components::Schemas::toRaw(reason);
        QPushButton* button = box->addButton(L10n::string(QStringLiteral("booking.reasons.") + wire),
                                             QMessageBox::DestructiveRole);
        button->setObjectName(QStringLiteral("cancelBooking.") + wire);
        // Every reason cancels the booking: only a click chooses one, never
        // Return on whichever button the dialog focused first.
        button->setAutoDefault(false);
        // The booking is copied into the handler because open() returns at once and the caller's
        // reference may be gone by the click. The check is needed since calling an empty
        // std::function throws.
        QObject::connect(button, &QPushButton::clicked, box, [cancel, booking, reason] {
            if (cancel)
                cancel(booking, reason);
        });
    }
    QPushButton* keep = box->addButton(QMessageBox::Cancel);
    keep->setObjectName(QStringLiteral("cancelBooking.keep"));
    keep->setAutoDefault(false);
    QObject::connect(box, &QMessageBox::finished, box, [closed] {
        if (closed)
            closed();
    });
    box->open();
    return box;
}
