#include "DozudOru/guest/GuestMomentMemory.h"

#include <QtCore/QSettings>

namespace guest_moment_memory {

const QString key = QStringLiteral("guest.completedItems");
constexpr qsizetype kept = 3;

}  // namespace guest_moment_memory

namespace GuestMomentMemory {

QStringList completed(QSettings& defaults)
{
    return defaults.value(guest_moment_memory::key).toStringList();
}

void noteCompleted(const QStringList& itemIds, QSettings& defaults)
{
    QStringList ids = completed(defaults);
    for (const QString& id : itemIds) {
        if (!ids.contains(id))
            ids.append(id);
    }
    defaults.setValue(guest_moment_memory::key, ids.mid(0, guest_moment_memory::kept));
}

}  // namespace GuestMomentMemory
