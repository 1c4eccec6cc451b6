#pragma once

#include "api/account/AccountMergeProgress.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <exception>
#include <optional>

// What the account-merge screen decides without a widget: the text of a
// failure, of a conflict and of a merge's progress, when a code may be
// previewed and what the step loop is keyed by.
namespace AccountMergeRules {

// A second account's code is 53 characters as the user sees them, once
// white space around it is gone.
bool mayPreview(const QString& code);
// The line shown for a failed action: the service's codes for a primary
// without a regular e-mail and for expired sign-ins or codes have their
// own texts; any other refusal says the transfer was interrupted; anything
// else (no connection, an unreadable answer) asks to try again.
QString errorText(const std::exception& failure);
QString conflictText(const QString& code);
// One line per distinct conflict text, in code-point order.
QStringList conflictLines(const QList<QString>& conflicts);
QString progressText(const AccountMergeProgress& progress);
// The step loop starts over whenever this changes.
QString pollKey(const std::optional<AccountMergeProgress>& progress, bool paused);

}  // namespace AccountMergeRules
