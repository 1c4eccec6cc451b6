#pragma once

#include "ZazorKit/finance/FinanceAutoConfig.h"
#include "ZazorKit/finance/FinanceAutoDecision.h"
#include "ZazorKit/finance/FinanceAutoEvent.h"
#include "ZazorKit/finance/FinanceAutoMatching.h"
#include "api/finance/FinanceOutbox.h"

#include <QtCore/QStringList>

// The rules that place a payment from a card or a bank notification on an
// account, build its record and source key, and spot the same payment come
// through another channel. Pure functions over values.
namespace FinanceAutoRecord {

// The account by card digits, else by the card's name, else by bank, else
// the default (or first) account; a sure choice honours the account's one
// automatic source.
Decision decide(const Event& event, const Config& config);

// "auto:<kind>:<currency>:<amount>:<600-second window>:<card or ->:<account or ->".
QString sourceKey(Components::Schemas::FinanceOperationKind kind, const QString& currency, const QString& amount,
                  const QDateTime& at, const std::optional<QString>& card, const std::optional<QString>& account);

// Typed card numbers: groups of four digits separated by commas, spaces or
// semicolons, at most eight, each once; none for anything else.
std::optional<QStringList> cards(const QString& from);

std::optional<Key> key(const std::optional<QString>& text);

Side side(const FinanceOutbox::Entry& entry);

// `maybe` for keys of one kind, currency and amount, at most 600 seconds
// apart, from different sources, with cards and accounts that agree.
Match match(const Side& a, const Side& b);

// The first queued side the new one may duplicate.
Resolution resolve(const Side& side, const QList<Side>& among);

}  // namespace FinanceAutoRecord
