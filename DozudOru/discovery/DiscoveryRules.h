#pragma once

#include "api/schema/Schemas/DiscoveryAnswer.h"
#include "api/schema/Schemas/DiscoveryHint.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

// What the discovery card shows of the service's hint, and what it reports.
namespace DiscoveryRules {

// Drawn only for a hint of this place that the place has an action for.
bool shows(const std::optional<Components::Schemas::DiscoveryHint>& hint, const QString& place,
           const QSet<QString>& actions);
// The message: for "share" with names, the names joined by ", " in the
// share-names text; else the hint's own catalogue text.
QString message(const Components::Schemas::DiscoveryHint& hint);
QString actionTitle(const Components::Schemas::DiscoveryHint& hint);
// "discovery:shown", "discovery:dismiss", "discovery:click".
QString eventName(Components::Schemas::DiscoveryAnswer answer);

}  // namespace DiscoveryRules
