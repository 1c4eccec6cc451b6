#pragma once

#include "DozudOru/booking/setup/BookingSetupStep.h"

#include <QtCore/QString>

#include <optional>

namespace Components::Schemas {
struct BookingPage;
}

// What the item card's booking row says for a booking page, and where the
// setup sheet starts from it.
namespace BookingRowRules {

struct Face {
    QString status;
    // The status is a muted footnote (the item cannot take bookings).
    bool muted = false;
    std::optional<QString> action;
    bool enabled = true;
    bool operator==(const Face&) const = default;
};

Face face(const Components::Schemas::BookingPage& page);
BookingSetupStep startStep(const Components::Schemas::BookingPage& page);

}  // namespace BookingRowRules
