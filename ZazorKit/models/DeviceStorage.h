#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <functional>
#include <optional>

class QSettings;

// What the device keeps per account. The account the application currently
// works for (none for a guest workspace and while signed out) is read and
// written from any thread under one lock.
namespace DeviceStorage {

std::optional<QString> currentAccount();
void setCurrentAccount(const std::optional<QString>& accountId);

// How many days assistant voice recordings stay ("storage.voice.keepDays"):
// a stored 7 or 0 (keep forever) as stored, 30 for anything else.
int voiceKeepDays(const QSettings& defaults);
// The account's cache folder: "zazor-files/" and the first 24 hexadecimal
// digits of the SHA-256 of its id, in the caches folder; none without one.
std::optional<QString> accountFolder(const QString& accountId);
// Deletes the account's cache folder; a failure is ignored. A chat file
// download under way writes nothing into it afterwards.
void eraseAccount(const QString& accountId);
// Runs `step`, a change of an account's files, under the storage lock and
// moves the change count: a download begun before stores nothing after it.
void changeFiles(const std::function<void()>& step);
// Moves whenever the current account changes or an account's files are
// erased: a write begun before must not land in the folder afterwards.
quint64 changeCount();
// Runs `step` under the storage lock, only if the current account and the
// change count are still `account` and `seen`; false when they moved.
bool whileUnchanged(const std::optional<QString>& account, quint64 seen, const std::function<void()>& step);

// A look picture's bytes from the current account's "looks" folder, else
// from `load`, which are then kept there (at most 100 MiB, oldest first
// out). With no account nothing is kept. Errors of the folder are ignored.
QCoro::Task<QByteArray> lookImage(QString key, std::function<QCoro::Task<QByteArray>()> load);
constexpr qint64 lookCacheLimit = 104857600;

}  // namespace DeviceStorage
