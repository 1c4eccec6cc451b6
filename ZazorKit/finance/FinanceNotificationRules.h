#pragma once

#include "ZazorKit/finance/FinanceNotificationKind.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>

// The word tables of the notification reader, all in lower case; the order
// of rows and words matters where the reader says so.
namespace FinanceNotification::Rules {

// The time window of the automatic recording rules, in seconds.
inline constexpr qint64 windowSeconds = 600;

// Words that match only as whole words.
const QSet<QString>& wholeWords();
// One-time codes and other secrets.
const QStringList& otp();
// Advertising whatever else the text says.
const QStringList& adsStrong();
// Advertising when no payment kind was recognised.
const QStringList& adsWeak();
// The kind words, rows in the order they are tried.
const QList<std::pair<Kind, QStringList>>& kinds();
// Currency markers by asset code, rows in table order.
const QList<std::pair<QString, QStringList>>& currencies();
// Words that, shortly before an amount, make it a balance, limit or fee.
const QStringList& skipBefore();
// Words that introduce card or account digits.
const QStringList& cardMarkers();
// Prepositions between the amount and the merchant.
const QStringList& merchantLead();
// Words at which a merchant name ends.
const QStringList& merchantStop();
// Bank identifiers and their names.
const QList<std::pair<QString, QStringList>>& banks();

}  // namespace FinanceNotification::Rules
