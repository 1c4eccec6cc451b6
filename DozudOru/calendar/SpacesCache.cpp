/*
 * Keeps the circle list as one JSON text under a single metadata key, so load reads back what save
 * wrote.
 */
#include "DozudOru/calendar/SpacesCache.h"

#include "api/client/Json.h"
#include "store/LocalStore.h"

namespace SpacesCache {

namespace {
const QString key = QStringLiteral("cache.circles");
}

QList<FamilyCircle> load(LocalStore& store)
{
    try {
        const std::optional<QString> text = store.meta(key);
        if (!text)
            return {};
        return JsonReader::decode<QList<FamilyCircle>>(text->toUtf8());
    } catch (const std::exception&) {
        // A std::exception from the store or from text that does not decode counts as an empty
        // cache.
        return {};
    }
}

void save(LocalStore& store, const QList<FamilyCircle>& circles)
{
    store.setMeta(key, QString::fromUtf8(JsonWriter::serialize(circles)));
}

}  // namespace SpacesCache
