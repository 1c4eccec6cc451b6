#include "DozudOru/finance/ParseBankNotificationIntent.h"

#include "l10n/generated/Finance.h"

QString ParseBankNotificationIntent::summary() const
{
    return QStringLiteral("Разобрать ") + text;
}

QString ParseBankNotificationIntent::perform() const
{
    return L10n::Finance::Auto::macHint();
}
