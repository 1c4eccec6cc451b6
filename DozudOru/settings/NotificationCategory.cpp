/*
 * Ties the notification kinds to the words the settings store and tells whether a kind is switched
 * on. One table gives the order and the words, so listing, writing and parsing agree; the titles
 * come from the localized texts.
 */
#include "DozudOru/settings/NotificationCategory.h"

#include "l10n/generated/Settings.h"

#include <array>
#include <utility>

namespace notification_category {

using Entry = std::pair<NotificationCategory, const char*>;
// A new kind needs a row here, a larger array size and a case in title(). Without the row it has
// an empty word and is missing from all().
constexpr std::array<Entry, 7> words{{
    {NotificationCategory::assigned, "assigned"},
    {NotificationCategory::reminders, "reminders"},
    {NotificationCategory::sharedChanges, "shared_changes"},
    {NotificationCategory::circles, "circles"},
    {NotificationCategory::marketing, "marketing"},
    {NotificationCategory::weeklySummary, "weekly_summary"},
    {NotificationCategory::budgetAlerts, "budget_alerts"},
}};

}  // namespace notification_category

namespace NotificationCategories {

const QList<NotificationCategory>& all()
{
    // Built once, on the first call, so the returned reference stays valid.
    static const QList<NotificationCategory> list = [] {
        QList<NotificationCategory> out;
        for (const auto& [category, word] : notification_category::words)
            out.append(category);
        return out;
    }();
    return list;
}

QString rawValue(NotificationCategory category)
{
    for (const auto& [candidate, word] : notification_category::words) {
        if (candidate == category)
            return QString::fromLatin1(word);
    }
    return {};
}

std::optional<NotificationCategory> fromRaw(const QString& raw)
{
    // The match is exact: "shared_changes" is found, "sharedChanges" gives nullopt.
    for (const auto& [category, word] : notification_category::words) {
        if (raw == QLatin1String(word))
            return category;
    }
    return std::nullopt;
}

QString title(NotificationCategory category)
{
    namespace N = L10n::Settings::Notifications;
    switch (category) {
    case NotificationCategory::assigned:
        return N::assigned();
    case NotificationCategory::reminders:
        return N::reminders();
    case NotificationCategory::sharedChanges:
        return N::sharedChanges();
    case NotificationCategory::circles:
        return N::circles();
    case NotificationCategory::marketing:
        return N::marketing();
    case NotificationCategory::weeklySummary:
        return N::weeklySummary();
    case NotificationCategory::budgetAlerts:
        return N::budgetAlerts();
    }
    return {};
}

bool isEnabled(const SurfaceSettings& settings, NotificationCategory category)
{
    // A stored value wins, also for marketing. With nothing stored, circles gives true and
    // marketing false.
    const auto it = settings.notifications.constFind(rawValue(category));
    if (it != settings.notifications.cend())
        return *it;
    return category != NotificationCategory::marketing;
}

QList<NotificationCategory> shown(bool financeEnabled)
{
    // Without finance six of the seven kinds remain, in the same order.
    QList<NotificationCategory> out;
    for (NotificationCategory category : all()) {
        if (category != NotificationCategory::budgetAlerts || financeEnabled)
            out.append(category);
    }
    return out;
}

}  // namespace NotificationCategories
