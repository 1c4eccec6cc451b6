#pragma once

#include "DozudOru/finance/ParseBankNotificationIntent.h"
#include "DozudOru/finance/RecordPaymentIntent.h"
#include "ZazorKit/finance/FinanceAutoOutcome.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <functional>
#include <optional>
#include <variant>

// The payment verbs of the command line, which scripts and automations
// call with what a payment or a bank's notification said:
//   record-payment <amount> [--currency C] [--merchant M] [--card C] [--date D]
//   parse-bank-notification <text> [--app A]
// They write the shared automatic-recording file and nothing else: no
// window, no service, the program running or not (a running one is told
// through its socket and takes the record in at once).
namespace PaymentVerbs {

inline const QString recordWord = QStringLiteral("record-payment");
inline const QString parseWord = QStringLiteral("parse-bank-notification");

using Intent = std::variant<RecordPaymentIntent, ParseBankNotificationIntent>;

// The parsed verb, or what is wrong with the input.
struct Parsed {
    std::optional<Intent> intent;
    QString error;
};

// Whether the arguments (without the program's name) begin with a payment verb.
bool matches(const QStringList& arguments);
// Each verb takes one word besides its options: the amount, handed to the
// payment action as typed with the currency (an amount it cannot read is
// recorded as none, for review), or the notification's text. Dates are ISO
// 8601 as a whole ("2026-12-29", "2026-12-29T18:30", with or without an
// offset), local time without one, and one the shared file can hold,
// however far from today. Control and text-direction characters are
// dropped from what is kept and printed. Complaints are in the current
// interface language.
Parsed parse(const QStringList& arguments);

// The exit code of what recording came to (VerbExit).
int exitCode(FinanceAutoStore::Outcome::Kind kind);

using Send = std::function<bool(const QUrl& address)>;
using Print = std::function<void(const QString& line)>;

// Runs the verb: its answer goes to `print`, a problem with the input to
// `complain` (nothing is written then), both in the language of the shared
// file when there is one; gives the exit code (VerbExit).
int run(const QStringList& arguments, const QDateTime& now, const std::optional<QString>& folder, const Send& send,
        const Print& print, const Print& complain);

}  // namespace PaymentVerbs
