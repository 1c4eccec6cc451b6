/*
 * Builds a purchase event from the separate fields of a card payment and passes it on to be
 * recorded. Unlike the notification intent it does not stop early.
 */
#include "DozudOru/finance/RecordPaymentIntent.h"

#include "DozudOru/finance/PaymentIntentSteps.h"
#include "ZazorKit/finance/FinanceNotification.h"
#include "ZazorKit/text/Graphemes.h"

QString RecordPaymentIntent::summary() const
{
    return QStringLiteral("Записать ") + amount + QStringLiteral(" — ") + merchant.value_or(QString());
}

PaymentIntentResult RecordPaymentIntent::perform(const QDateTime& now, const std::optional<QString>& folder) const
{
    // Called only for the language it sets; the returned state is not needed here.
    PaymentIntentSteps::begin(folder);
    const FinanceNotification::WalletAmount money = FinanceNotification::walletAmount(amount, currency);
    std::optional<QString> seller;
    if (merchant) {
        // Trimmed before it is cut, so leading spaces do not use up the limit. A merchant of
        // spaces only counts as none.
        const QString trimmed = merchant->trimmed();
        if (!trimmed.isEmpty())
            seller = Graphemes::prefix(trimmed, merchantLimit);
    }
    FinanceNotification::Payment payment;
    payment.kind = FinanceNotification::Kind::purchase;
    payment.amount = money.amount;
    payment.currency = money.currency;
    payment.merchant = seller;
    // Both the digits and the bank are read from the same card text, which is also kept whole in
    // the event.
    payment.last4 = FinanceNotification::cardDigits(card);
    payment.bank = FinanceNotification::bank(card);
    FinanceAutoRecord::Event event;
    event.source = Components::Schemas::FinanceSource::wallet;
    event.payment = payment;
    event.card = card;
    // The payment may carry an earlier date, while record() below still gets the present moment as
    // now.
    event.at = date.value_or(now);
    // The store answers signedOut or disabled itself without a usable state.
    return PaymentIntentSteps::record(event, now, folder);
}
