#pragma once

#include <QtCore/QString>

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
// Deletes the account's cache folder; a failure is ignored.
void eraseAccount(const QString& accountId);

}  // namespace DeviceStorage
