#include "DozudOru/finance/RecordPaymentIntent.h"

#include "l10n/generated/Finance.h"

QString RecordPaymentIntent::summary() const
{
    return QStringLiteral("Записать ") + amount + QStringLiteral(" — ") + merchant.value_or(QString());
}

QString RecordPaymentIntent::perform() const
{
    return L10n::Finance::Auto::macHint();
}
