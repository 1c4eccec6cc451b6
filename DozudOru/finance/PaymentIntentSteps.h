#pragma once

#include "DozudOru/finance/PaymentIntentResult.h"
#include "ZazorKit/finance/FinanceAutoEvent.h"
#include "ZazorKit/finance/FinanceAutoState.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

// What both payment intents do around their own reading of the input.
namespace PaymentIntentSteps {

// The shared state of `folder`, and the catalogue set to the language the
// finance model last wrote there (kept as it is without a state).
std::optional<FinanceAutoState> begin(const std::optional<QString>& folder);

// Queues the event under a new identifier, tells a running finance model
// (through the bridge, without waiting) when a record now waits, and gives
// the answer.
PaymentIntentResult record(const FinanceAutoRecord::Event& event, const QDateTime& now,
                           const std::optional<QString>& folder);

}  // namespace PaymentIntentSteps
