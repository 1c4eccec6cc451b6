// The local copies of spaces and circles.
#include "DozudOru/app/AppData.h"

#include "DozudOru/calendar/SpacesCache.h"
#include "api/account/DeviceCatalog.h"
#include "DozudOru/settings/ReminderScheduler.h"
#include "store/LocalStore.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>

namespace app_data_spaces {

Q_LOGGING_CATEGORY(log, "app.zazor.client.spaces")

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* context, const char* detail)
{
    qCInfo(log) << context << detail;
}

[[maybe_unused]] void warn(const char* context, const char* detail = "")
{
    qCWarning(log) << context << detail;
}

}  // namespace app_data_spaces

// Keeps one entry per id in both lists: the entry with the same id is dropped and the new one goes
// to the end. The two lists are saved separately, so a failed save of the spaces is only logged
// and the circle is still cached.
void AppData::storeSpace(const Space& space, const std::optional<FamilyCircle>& circle)
{
    QList<Space> spaces;
    try {
        spaces = store_->spaces();
    } catch (const std::exception&) {
    }
    spaces.removeIf([&](const Space& stored) { return stored.id == space.id; });
    spaces.append(space);
    try {
        store_->saveSpaces(spaces);
    } catch (const std::exception& error) {
        app_data_spaces::note("space not stored:", error.what());
    }
    // Without a circle the cached circles stay exactly as they were.
    if (!circle)
        return;
    QList<FamilyCircle> circles = SpacesCache::load(*store_);
    circles.removeIf([&](const FamilyCircle& cached) { return cached.id == circle->id; });
    circles.append(*circle);
    try {
        SpacesCache::save(*store_, circles);
    } catch (const std::exception& error) {
        app_data_spaces::note("circles not cached:", error.what());
    }
}

void AppData::rescheduleReminders()
{
    reminders_->rescheduleNow();
}

QCoro::Task<> AppData::refreshDeviceCatalog()
{
    // An account returns here at once; only the guest workspace keeps this copy.
    if (!isLocal_)
        co_return;
    // The state may be destroyed while the answer is awaited. The pointer is checked after the
    // wait and before store_ is touched.
    const QPointer<AppData> self(this);
    // The service's own client: the guest workspace answers everything else.
    const ZazorClient client = publicClient_;
    // Stays empty when the request throws, so the return below leaves the catalogue stored earlier
    // in place.
    std::optional<ZazorClient::DeviceCatalog> catalog;
    try {
        catalog = co_await client.deviceCatalog();
    } catch (const std::exception& error) {
        app_data_spaces::note("device catalogue not fetched:", error.what());
    }
    if (!self || !catalog)
        co_return;
    try {
        // Kept as compact JSON text under one meta key, and each successful fetch replaces it.
        store_->setMeta(QStringLiteral("localDeviceCatalog"),
                        QString::fromUtf8(QJsonDocument(catalog->toJson().toObject()).toJson(QJsonDocument::Compact)));
    } catch (const std::exception& error) {
        app_data_spaces::note("device catalogue not kept:", error.what());
    }
}
