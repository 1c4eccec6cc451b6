#pragma once

#include "ZazorKit/finance/FinanceAutoEvent.h"
#include "ZazorKit/finance/FinanceAutoOutcome.h"
#include "ZazorKit/finance/FinanceAutoState.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

// The file of automatically recorded payments shared by the application and
// its automation, "finance-auto.json" in the exchange folder. Every
// operation, reads included, holds one exclusive cross-process lock on the
// file for its whole body and replaces the file atomically (mode 0600), so
// none sees another's half-done change. None throws; each blocks while
// another process holds the lock.
namespace FinanceAutoStore {

inline const QString fileName = QStringLiteral("finance-auto.json");
// The lock beside the file that every process takes.
inline const QString lockName = QStringLiteral("finance-auto.json.lock");
// An unreadable file is kept under this prefix (and the time) before it is replaced.
inline const QString setAsidePrefix = QStringLiteral("finance-auto.unreadable-");

// The most records the file keeps waiting.
constexpr qsizetype limit = 64;

// The state, or none without a folder, a file or a readable one.
std::optional<FinanceAutoState> read(const std::optional<QString>& folder);
// Whether the file is there but does not read as a whole.
bool unreadable(const std::optional<QString>& folder);

// Who is signed in, the language, whether finance is on and, when given,
// the config (none keeps the one published for the same owner). Another
// owner starts with nothing pending. Writes only what changed.
void publish(const QString& ownerId, const QString& locale, bool enabled,
             const std::optional<FinanceAutoRecord::Config>& config, const std::optional<QString>& folder);

// Deletes the file; failures and a missing folder are ignored.
void erase(const std::optional<QString>& folder);

// The owner's pending records, oldest first; empty for another owner.
QList<FinanceOutbox::Entry> pending(const QString& ownerId, const std::optional<QString>& folder);

// Drops the owner's pending records with these ids.
void acknowledge(const QSet<QString>& ids, const QString& ownerId, const std::optional<QString>& folder);

// Queues the event as entry `id`, created at `now`. An event whose time the
// file's readers could not read back is refused (failed) before anything is
// written.
Outcome record(const FinanceAutoRecord::Event& event, const QString& id, const QDateTime& now,
               const std::optional<QString>& folder);

}  // namespace FinanceAutoStore
