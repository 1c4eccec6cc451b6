#pragma once

#include "ZazorKit/exchange/WidgetCapture.h"
#include "ZazorKit/exchange/WidgetSnapshot.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class AppData;
class Clock;
class LocalStore;

// The application's side of the widget exchange, bound to one account at a
// time: it writes the snapshot the widgets show and carries out what the
// user did in them (completions, moves to the morning, habit marks,
// captured tasks) as ordinary item changes of the application state.
//
// Every record the widgets write carries the owner identifier of the
// activation it was made under; only records of the current owner are
// replayed. A preview build never binds, so it never writes or replays.
// Main thread only; no operation but applyCapture reports an error.
namespace WidgetBridge {

// ---- Binding ----

// Binds the exchange to the account (or guest workspace). Binding the bound
// account again changes nothing; another account starts without energy and
// habit rows and with the owner identifier of a fresh activation (none when
// the exchange folder cannot be had), taken from the folder when first
// needed (ownerId(), a snapshot, a replay).
void activate(const QString& accountId);
// Removes the exchange files, forgets the binding and reloads the widgets.
void erase();

std::optional<QString> accountId();
std::optional<QString> ownerId();
std::optional<qint64> energy();
const std::optional<QList<WidgetSnapshot::Habit>>& habits();
// The habits model's rows for the next snapshot (none without a page).
void setHabits(const std::optional<QList<WidgetSnapshot::Habit>>& rows);
// The bound account's energy balance for the next snapshot; another
// account's is ignored.
void setEnergy(qint64 balance, const QString& accountId);
// The former name of accountId().
inline std::optional<QString> activeAccount() { return accountId(); }

// ---- Snapshot and replay ----

// Rebuilds the snapshot from the store for the bound account and writes
// it when it differs from the file's in anything but its time stamp; then
// the widgets reload.
void writeSnapshot(LocalStore& store, const QString& accountId);
// Applies the widgets' captures and pending actions through the
// application state and removes each from the file in step with the outbox.
void replayPending(AppData& data);
// The name the application state uses for replayPending.
inline void replayActions(AppData& data) { replayPending(data); }
// Creates the item of one capture: true when the capture is done with
// (created now, before, or already there), false when it must wait (its
// space is not the user's own, the store holds no space yet, or queuing was
// refused). A capture whose space the store no longer holds goes to the
// user's personal space. Throws the store's errors.
bool applyCapture(const WidgetCapture& capture, AppData& data);

// The clock of the snapshot time stamps (the system's unless a test sets one).
void setClock(Clock* clock);

}  // namespace WidgetBridge
