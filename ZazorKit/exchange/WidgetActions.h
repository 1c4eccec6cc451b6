#pragma once

#include "ZazorKit/exchange/WidgetAction.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The widgets' pending actions, stored inside the snapshot file: appended
// (and folded into the snapshot at once) by the widgets, staged and
// acknowledged by the application as it replays them.
namespace WidgetActions {

// Throws WidgetFiles::Failure (unavailable, staleOwner) or a file error.
void append(const WidgetAction& action, const std::optional<QString>& folder);
// Every stored action, staged ones included; empty on any failure.
QList<WidgetAction> pending(const std::optional<QString>& folder);
void markStaged(const WidgetAction& action, const std::optional<QString>& folder);
void acknowledge(const QList<WidgetAction>& actions, const std::optional<QString>& folder);

}  // namespace WidgetActions
