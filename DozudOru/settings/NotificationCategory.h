#pragma once

#include "api/account/SurfaceSettings.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The kinds of notification the service may send, each switched on or off
// per kind of device in its settings.
enum class NotificationCategory { assigned, reminders, sharedChanges, circles, marketing, weeklySummary, budgetAlerts };

namespace NotificationCategories {

// In the order the settings list them.
const QList<NotificationCategory>& all();
QString rawValue(NotificationCategory category);
std::optional<NotificationCategory> fromRaw(const QString& raw);
QString title(NotificationCategory category);
// The stored switch; without one every kind is on but news and offers.
bool isEnabled(const SurfaceSettings& settings, NotificationCategory category);
// Those the settings show: budgets only with the finance module.
QList<NotificationCategory> shown(bool financeEnabled);

}  // namespace NotificationCategories
