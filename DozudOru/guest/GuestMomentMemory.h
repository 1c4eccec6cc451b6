#pragma once

#include <QtCore/QStringList>

class QSettings;

// What guest mode remembers of the guest's completed items, in the user
// defaults under "guest.completedItems" (a list of at most three ids).
namespace GuestMomentMemory {

void noteCompleted(const QStringList& itemIds, QSettings& defaults);
QStringList completed(QSettings& defaults);

}  // namespace GuestMomentMemory
