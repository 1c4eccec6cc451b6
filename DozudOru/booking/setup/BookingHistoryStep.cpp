/*
 * Fills the form with past bookings as the model holds them at the time of the call. Buttons
 * change nothing in the form themselves: they call the model to change the step or load a page,
 * and the new state shows when the form is built again. Loading, failure and the rows are separate
 * conditions, so a progress bar or an error can stand above rows already loaded.
 */
#include "DozudOru/booking/setup/BookingHistoryStep.h"

#include "DozudOru/booking/setup/BookingSetupModel.h"
#include "DozudOru/booking/setup/BookingSheetParts.h"
#include "design-system/Theme.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Common.h"

#include <QtCore/QLocale>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace BookingSheetParts;
using Components::Schemas::Booking;
namespace History = L10n::Booking::History;

namespace booking_history_step {

void row(const BookingSetupModel& model, const Booking& booking, QVBoxLayout* rows)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("booking.history.") + booking.id);
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(int(Theme::Space::xs));
    lines->addWidget(text(booking.person.name.value_or(QStringLiteral("—")), TypeScale::Style::body, Theme::text()));
    const L10n::SystemDates system(QLocale::system(), model.zone());
    // The end gives its time alone, so the date shown is that of the start, in the model's zone.
    const QString when = system.abbreviatedDateTime(booking.start) + QStringLiteral(" \u2013 ") + system.time(booking.end);
    lines->addWidget(text(when, TypeScale::Style::footnote, Theme::text()));
    // Cancelled is the one status told apart; a booking with another status reads as completed.
    const bool cancelled = booking.status == Components::Schemas::BookingStatus::cancelled;
    lines->addWidget(text(cancelled ? History::cancelled() : History::completed(), TypeScale::Style::caption,
                          Theme::textMuted()));
    rows->addWidget(box);
}

}  // namespace booking_history_step

void BookingHistoryStep::build(BookingSetupModel& model, QVBoxLayout* form)
{
    // Only a page that can still be booked leads back to its upcoming bookings.
    if (model.page().bookable) {
        QVBoxLayout* top = section(form);
        top->addWidget(button(History::upcoming(), "booking.toUpcoming", [&model] {
            // The page is read at the click, not at the build. A closed page with 2 upcoming
            // bookings leads to the manage step, a closed one with none to the when step.
            const auto& current = model.page();
            model.setStep(current.open || current.upcoming >= 1 ? BookingSetupStep::manage : BookingSetupStep::when);
        }));
    }
    QVBoxLayout* rows = section(form, History::title(), "booking.history");
    if (model.historyLoading()) {
        auto* progress = new QProgressBar;
        progress->setObjectName(QStringLiteral("booking.historyLoading"));
        // An equal minimum and maximum of 0 makes Qt show a busy bar without a percentage.
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        rows->addWidget(progress);
    }
    // A failed page keeps the rows and the cursor of the pages before it:
    // More bookings asks for the same page again, Try again starts over.
    if (model.historyFailed()) {
        rows->addWidget(text(L10n::Common::error(), TypeScale::Style::body, Theme::textMuted(), "booking.historyFailed"));
        rows->addWidget(button(L10n::Common::retry(), "booking.historyRetry", [&model] { model.loadHistory(false); }));
    } else if (model.history().isEmpty() && !model.historyLoading())
        rows->addWidget(text(History::empty(), TypeScale::Style::body, Theme::textMuted(), "booking.historyEmpty"));
    // The rows do not depend on loading or failure, so earlier pages stay readable while the next
    // one loads.
    for (const Booking& booking : model.history())
        booking_history_step::row(model, booking, rows);
    // A cursor means there is a further page to ask for; without one the button is left out.
    if (model.historyCursor()) {
        QPushButton* more = button(L10n::string(QStringLiteral("booking.mine.more")), "booking.historyMore",
                                   [&model] { model.loadHistory(true); });
        // Disabled during a load, so that a second click does not ask for the same page again.
        more->setEnabled(!model.historyLoading());
        rows->addWidget(more);
    }
}
