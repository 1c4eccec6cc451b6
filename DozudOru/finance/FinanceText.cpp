/*
 * Passes the interface locale and the finance palette to the shared formatters, so callers never
 * choose either.
 */
#include "DozudOru/finance/FinanceText.h"

#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"

QLocale FinanceText::financeLocale()
{
    // From a language alone, QLocale takes Qt's default territory for it, so separators do not
    // follow the system's settings.
    return QLocale(L10n::locale());
}

QString FinanceText::formatFinanceMinor(Money::Amount amount, const QString& asset, bool sign)
{
    return Money::format(amount, asset, financeLocale(), sign);
}

QString FinanceText::formatFinanceAmount(const QString& minorText, const QString& asset, bool sign)
{
    return Money::format(minorText, asset, financeLocale(), sign);
}

QString FinanceText::formatFinanceDay(const QDateTime& date)
{
    return L10n::Formatter().dayMonth(date, L10n::Formatter::Length::abbreviated);
}

const ZazorTokens::ModuleColors& FinanceText::financeColors()
{
    return ZazorTokens::Modules::finance();
}
