#pragma once

#include "api/records/WireWords.h"
#include "api/schema/Schemas/AiMoney.h"
#include "api/schema/Schemas/FinanceAccount.h"
#include "api/schema/Schemas/FinanceOperation.h"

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

constexpr std::array<std::pair<Outcome, const char*>, 4> wireWords(Outcome)
{
    return {{{Outcome::recorded, "recorded"},
             {Outcome::noAccount, "noAccount"},
             {Outcome::noAmount, "noAmount"},
             {Outcome::failed, "failed"}}};
}

QString toRaw(Outcome outcome);
std::optional<Outcome> outcomeFromRaw(const QString& raw);

// The account an asset is recorded from, and the code it holds the asset
// under.
struct AccountChoice {
    Components::Schemas::FinanceAccount account;
    QString asset;
};

// The number of fraction digits of an asset (as the money rules count
// them, whatever the letter case); none for a code that is not one.
std::optional<int> decimals(const QString& asset);

// An amount text as minor-unit digits, read by the money rules (spaces and
// apostrophes dropped, a comma read as the decimal point). None when it is
// not a number or has more fraction digits than allowed.
std::optional<QString> minorDigits(const QString& text, int decimals);

// Minor-unit digits shown as an amount of the asset in the locale, as the
// finance screens show it: "150000" in KZT reads "1 500 ₸" in Russian.
// With `withSign` a negative amount leads with "−" and a positive one with
// "+"; without it no sign is shown.
QString format(const QString& minorDigits, const QString& asset, const QLocale& locale, bool withSign = false);

// The first open account that holds the code as given; else (for a valid
// code) the first that holds an asset of the same symbol, under its own
// code: a bare stable coin finds the account that holds it on a network.
std::optional<AccountChoice> account(const QString& asset, const QList<Components::Schemas::FinanceAccount>& in);

// The money unchanged when it has an amount; else with the typed amount
// when that reads as more than zero in the money's asset; else without one.
Components::Schemas::AiMoney merged(const Components::Schemas::AiMoney& money, const QString& typed);

// An occurrence's internet date-time text as a date: seconds, a zone of "Z"
// or ±hh:mm, with or without fractional seconds; none for any other text.
std::optional<QDateTime> occurrence(const std::optional<QString>& text);

// Whether the operation belongs to the occurrence: both without one, or
// the same whole second.
bool sameOccurrence(const Components::Schemas::FinanceOperation& operation, const std::optional<QDateTime>& occurrence);

// At most three texts: recorded, no account, failed, each when some outcome
// says so; no amount says nothing.
QStringList notes(const QList<Outcome>& outcomes, const QString& recorded, const QString& noAccount,
                  const QString& failed);

// Seconds since 1970, rounded down.
qint64 wholeSeconds(const QDateTime& date);

// Ties an operation to its task and occurrence: "vovuvado:item:<id>", then
// ":<whole seconds since 1970>" with an occurrence, then ":actual" or
// ":planned" after the money's status.
QString sourceKey(const QString& itemId, const std::optional<QDateTime>& occurrence,
                  Components::Schemas::AiMoney::StatusPayload status);

// The category and objects of the money: its ids as given, else the first
// of the overview with the name (any case; a category of the money's kind),
// else created. The category is settled first; a failed call throws.
struct Links {
    std::optional<QString> categoryId;
    QList<QString> objectIds;
};
QCoro::Task<Links> resolveLinks(Components::Schemas::AiMoney money, Components::Schemas::FinanceOverview overview,
                                ZazorClient client);

// Records the money as one new operation from the account `account` picks,
// with its category and objects linked. With an item id the operation is
// tied to the item (and occurrence) through its source key. No amount or
// no account answers so without a call; a failed call throws.
QCoro::Task<Outcome> recordDraft(Components::Schemas::AiMoney money, std::optional<QString> itemId,
                                 std::optional<QDateTime> occurrence, QDateTime at, QString note,
                                 Components::Schemas::FinanceOverview overview, ZazorClient client);

// Records a fact about a task: an operation of the same occurrence already
// actual is enough; a planned one of the occurrence (else a plan of the task
// as a whole) is turned into the actual one in place, at `now` and with its
// version; else a new actual one is made as recordDraft does, at `now`.
// A failed call throws.
QCoro::Task<Outcome> recordFact(Components::Schemas::AiMoney money, QString itemId,
                                std::optional<QDateTime> occurrence, QString title,
                                Components::Schemas::FinanceOverview overview, ZazorClient client, QDateTime now);

}  // namespace AssistantMoney
