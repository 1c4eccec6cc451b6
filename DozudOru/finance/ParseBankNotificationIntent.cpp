/*
 * Turns the text of a bank notification into a payment event and hands it to
 * PaymentIntentSteps::record(). The checks run in a fixed order, shared state first, then the
 * enabled switch, then the parser, and the first that fails gives the answer without recording
 * anything.
 */
#include "DozudOru/finance/ParseBankNotificationIntent.h"

#include "DozudOru/finance/PaymentIntentSteps.h"
#include "ZazorKit/finance/FinanceAutoStore.h"
#include "ZazorKit/finance/FinanceNotification.h"
#include "ZazorKit/text/Graphemes.h"
#include "l10n/generated/Finance.h"

QString ParseBankNotificationIntent::summary() const
{
    return QStringLiteral("Разобрать ") + text;
}

PaymentIntentResult ParseBankNotificationIntent::perform(const QDateTime& now,
                                                         const std::optional<QString>& folder) const
{
    using Kind = FinanceAutoStore::Outcome::Kind;
    namespace A = L10n::Finance::Auto;
    // Has to come before the answers below, since it also sets the language they are written in.
    const std::optional<FinanceAutoState> state = PaymentIntentSteps::begin(folder);
    if (!state) {
        // A missing state has two causes that need different answers: a file that cannot be read,
        // or nobody signed in.
        const Kind kind = FinanceAutoStore::unreadable(folder) ? Kind::unreadable : Kind::signedOut;
        return {kind == Kind::unreadable ? A::unreadable() : A::signedOut(), {kind, std::nullopt, std::nullopt}};
    }
    if (!state->enabled)
        return {A::disabled(), {Kind::disabled, std::nullopt, std::nullopt}};
    const FinanceNotification::Result parsed = FinanceNotification::parse(Graphemes::prefix(text, textLimit), app);
    // The parser's reason for ignoring the text travels on in the outcome, next to the dialog
    // text.
    if (const auto* ignored = std::get_if<FinanceNotification::Ignore>(&parsed))
        return {A::ignored(), {Kind::ignored, std::nullopt, *ignored}};
    FinanceAutoRecord::Event event;
    event.source = Components::Schemas::FinanceSource::bankPush;
    event.payment = std::get<FinanceNotification::Payment>(parsed);
    event.at = now;
    return PaymentIntentSteps::record(event, now, folder);
}
