#pragma once

#include "ZazorKit/finance/Money.h"
#include "design-system/ZazorTokens.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

// How the finance area writes money and days, in the interface language
// (never the computer's region), so that an amount reads the same on every
// finance screen.
namespace FinanceText {

// The interface language alone ("en", "kk", "ru"), made anew at each call so
// that a change of language applies to the next text.
QLocale financeLocale();
QString formatFinanceMinor(Money::Amount amount, const QString& asset, bool sign = false);
// A minor-unit text as the service sends it; one that is not a whole number
// is shown as it is, beside the asset code.
QString formatFinanceAmount(const QString& minorText, const QString& asset, bool sign = false);
// Day of the month and abbreviated month name, no year.
QString formatFinanceDay(const QDateTime& date);
const ZazorTokens::ModuleColors& financeColors();

}  // namespace FinanceText
