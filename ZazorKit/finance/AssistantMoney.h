#pragma once

#include "api/schema/Schemas/AiMoney.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class ZazorClient;
namespace Components::Schemas {
struct FinanceOverview;
}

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

// Minor-unit digits shown as an amount of the asset in the locale:
// "150000" in KZT reads "1 500,00 KZT" in Russian. With `withSign` a
// negative amount leads with "-" and a positive one with "+"; without it no
// sign is shown. An asset we do not know shows the digits as they are.
QString format(const QString& minorDigits, const QString& asset, const QLocale& locale, bool withSign = false);

// The money unchanged when it has an amount; else with the typed amount
// when that reads as more than zero in the money's asset; else without one.
Components::Schemas::AiMoney merged(const Components::Schemas::AiMoney& money, const QString& typed);

// An occurrence's ISO 8601 text (with or without fractional seconds) as a date.
std::optional<QDateTime> occurrence(const std::optional<QString>& text);

// At most three texts: recorded, no account, failed, each when some outcome
// says so; no amount says nothing.
QStringList notes(const QList<Outcome>& outcomes, const QString& recorded, const QString& noAccount,
                  const QString& failed);

// Ties an operation to its task and occurrence: "vovuvado:item:<id>", then
// ":<whole seconds since 1970>" with an occurrence, then ":actual" or
// ":planned" after the money's status.
QString sourceKey(const QString& itemId, const std::optional<QDateTime>& occurrence,
                  Components::Schemas::AiMoney::StatusPayload status);

// Records the money as one new operation from the first open account of the
// overview that holds its asset, with its category and object found by id,
// else by name (any case), else created. With an item id the operation is
// tied to the item (and occurrence) through its source key. No amount or
// no account answers so without a call; a failed call throws.
QCoro::Task<Outcome> recordDraft(Components::Schemas::AiMoney money, std::optional<QString> itemId,
                                 std::optional<QDateTime> occurrence, QDateTime at, QString note,
                                 Components::Schemas::FinanceOverview overview, ZazorClient client);

// Records a fact about a task: an operation of the same occurrence already
// actual is enough; a planned one is turned into the actual one in place
// (with its version); else a new one is made as recordDraft does, at `now`.
// A failed call throws.
QCoro::Task<Outcome> recordFact(Components::Schemas::AiMoney money, QString itemId,
                                std::optional<QDateTime> occurrence, QString title,
                                Components::Schemas::FinanceOverview overview, ZazorClient client, QDateTime now);

}  // namespace AssistantMoney
