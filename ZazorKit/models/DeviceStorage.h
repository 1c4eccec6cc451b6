#pragma once

#include <QtCore/QString>

#include <optional>

// What the device keeps per account. The account the application currently
// works for (none for a guest workspace and while signed out) is read and
// written from any thread under one lock.
namespace DeviceStorage {

std::optional<QString> currentAccount();
void setCurrentAccount(const std::optional<QString>& accountId);

}  // namespace DeviceStorage
