#pragma once

#include "ZazorKit/finance/FinanceNotificationKind.h"
#include "ZazorKit/finance/FinanceNotificationPayment.h"
#include "ZazorKit/finance/FinanceNotificationRules.h"
#include "ZazorKit/finance/FinanceWalletAmount.h"

#include <QtCore/QString>

#include <optional>
#include <variant>

// Reads the text of a bank or payment notification (Russian, Kazakh and
// English): a payment with its kind, amount, currency, merchant, card digits
// and bank, or why the text is not one. Positions count user-perceived
// characters; letters, white space and lower case follow Unicode (ICU).
// Pure functions: any thread may call them.
namespace FinanceNotification {

using Result = std::variant<Payment, Ignore>;

// The notification text and the name of the application that showed it.
Result parse(const QString& text, const std::optional<QString>& application = std::nullopt);

// An amount typed into the payment action, with the currency typed beside
// it; a currency sign in the text wins over the typed code. The code comes
// back even when the amount does not read.
WalletAmount walletAmount(const QString& text, const std::optional<QString>& currency);

// The bank a bank or application name names.
std::optional<QString> bank(const std::optional<QString>& name);

// The last run of exactly four ASCII digits of a text.
std::optional<QString> cardDigits(const std::optional<QString>& text);

}  // namespace FinanceNotification
