#pragma once

#include <QtCore/QString>

#include <optional>

// What record-payment refuses in the amount and currency a script hands it.
// The payment action reads amounts as a notification writes them, where a
// "." or "," before three digits groups thousands; a script's "0.001" or
// "1234.567" is a decimal fraction it would read as a thousand times more,
// and a currency it does not know it would drop for the account's own. The
// verb refuses these rather than record some other sum.
namespace PaymentVerbAmount {

// The most digits of the whole part: no card payment comes near a thousand
// trillion in any currency, so a longer figure is a pasted number (a card or
// account number), not a sum.
constexpr int maxWholeDigits = 15;

// Whether `code` names a currency: one of the world's currency codes, or an
// asset the finance screen keeps.
bool isKnownCurrency(const QString& code);

// What is wrong with the amount `text` and the typed `currency` (none when
// not given), in the interface language; empty when the payment action
// reads them as they are meant. The text must already read as one amount
// greater than zero (FinanceNotification::wholeWalletAmount).
QString complaint(const QString& text, const std::optional<QString>& currency);

}  // namespace PaymentVerbAmount
