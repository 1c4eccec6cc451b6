#pragma once

#include "api/schema/Schemas/AiMoney.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The money the assistant proposes with a task, in the form the cards use:
// amounts are decimal digits of minor units of the money's asset.
namespace AssistantMoney {

enum class Outcome { recorded, noAccount, noAmount, failed };

// The number of fraction digits of an asset; none for an asset we do not know.
std::optional<int> decimals(const QString& asset);

// An amount text as minor-unit digits: spaces, apostrophes and no-break
// spaces dropped, a comma read as the decimal point, the fraction padded.
// None when it is not a number or has more fraction digits than allowed.
std::optional<QString> minorDigits(const QString& text, int decimals);

// Minor-unit digits shown as an amount of the asset in the locale, without
// a sign: "150000" in KZT reads "1 500,00 KZT" in Russian. An asset we do
// not know shows the digits as they are.
QString format(const QString& minorDigits, const QString& asset, const QLocale& locale);

// The money unchanged when it has an amount; else with the typed amount
// when that reads as more than zero in the money's asset; else without one.
Components::Schemas::AiMoney merged(const Components::Schemas::AiMoney& money, const QString& typed);

// An occurrence's ISO 8601 text (with or without fractional seconds) as a date.
std::optional<QDateTime> occurrence(const std::optional<QString>& text);

// At most three texts: recorded, no account, failed, each when some outcome
// says so; no amount says nothing.
QStringList notes(const QList<Outcome>& outcomes, const QString& recorded, const QString& noAccount,
                  const QString& failed);

}  // namespace AssistantMoney
