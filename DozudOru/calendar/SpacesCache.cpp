#include "DozudOru/calendar/SpacesCache.h"

#include "api/client/Json.h"
#include "store/LocalStore.h"

namespace SpacesCache {

QList<FamilyCircle> load(LocalStore& store)
{
    try {
        const std::optional<QString> text = store.meta(QStringLiteral("cache.circles"));
        if (!text)
            return {};
        return JsonReader::decode<QList<FamilyCircle>>(text->toUtf8());
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace SpacesCache
