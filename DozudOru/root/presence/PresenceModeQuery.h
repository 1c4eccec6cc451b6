#pragma once

#include "DozudOru/root/presence/PresenceModeEntity.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

// The choices the focus filter offers.
namespace PresenceModeQuery {

// One choice per identifier, in order, the identifier kept as given.
QList<PresenceModeEntity> entities(const QStringList& ids);
// None first, then the selectable modes in their order.
QList<PresenceModeEntity> suggestedEntities();

}  // namespace PresenceModeQuery
