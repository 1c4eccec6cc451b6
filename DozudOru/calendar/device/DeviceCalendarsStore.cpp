/*
 * Turns what a calendar database reports into the app's own calendar and event values, and keeps
 * each user's selection in settings. Both reads check the authorization first and give an empty
 * list without full access. Events then pass through a filter on the calendars that still exist, a
 * widened date range, a cap and a per-event conversion. Nothing read is cached, so a new call sees
 * the database as it is then, and the database's change signal is passed on as the store's own.
 */
#include "DozudOru/calendar/device/DeviceCalendarsStore.h"

#include "DozudOru/app/UserDefaults.h"
#include "platform/calendars/CalendarDatabase.h"
#include "platform/calendars/EvolutionCalendarDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QSettings>

#include <algorithm>

namespace device_calendars_store {

QString chosenKey(const QString& userId)
{
    return QStringLiteral("device-calendars.") + userId;
}

QString offeredKey(const QString& userId)
{
    return QStringLiteral("device-calendars-offered.") + userId;
}

DeviceCalendar::RGB rgbOf(const std::optional<QColor>& color)
{
    // A colour that is present but invalid is treated like a missing one.
    if (!color || !color->isValid())
        return DeviceCalendar::fallbackColor;
    // The colour may be held in another model such as HSV or CMYK, so it is converted before its
    // parts, each from 0 to 1, are read.
    const QColor srgb = color->toRgb();
    return {srgb.redF(), srgb.greenF(), srgb.blueF()};
}

// White space and line breaks alone are no place.
std::optional<QString> placeOf(const std::optional<QString>& location)
{
    if (!location || location->trimmed().isEmpty())
        return std::nullopt;
    // Trimming serves the test alone: " Room 4 " is returned with its spaces.
    return location;
}

DeviceCalendarMath::Event eventOf(const CalendarDatabase::Event& event)
{
    // One declined entry marked as the current user is enough. Other people's refusals don't
    // count, and an event without attendees is not declined.
    const bool declined = std::any_of(event.attendees.cbegin(), event.attendees.cend(),
                                      [](const auto& attendee) { return attendee.isCurrentUser && attendee.declined; });
    // The values are matched by position, so their order must follow the fields of the target
    // type. An event without its own id takes the item's id.
    return {event.eventId.value_or(event.itemId), event.calendarId, event.title.value_or(QString()),
            event.start,  event.end,        event.allDay,
            placeOf(event.location), event.cancelled, declined};
}

}  // namespace device_calendars_store

using namespace device_calendars_store;

DeviceCalendarsStore::DeviceCalendarsStore(CalendarDatabase& database, QSettings& defaults, QObject* parent)
    : QObject(parent), database_(database), defaults_(&defaults)
{
    connect(&database_, &CalendarDatabase::changed, this, &DeviceCalendarsStore::changed);
}

DeviceCalendarsStore::DeviceCalendarsStore(CalendarDatabase& database, QObject* parent)
    : QObject(parent), database_(database)
{
    // `defaults_` stays null here, which makes defaults() look up the standard settings at each
    // use.
    connect(&database_, &CalendarDatabase::changed, this, &DeviceCalendarsStore::changed);
}

QSettings& DeviceCalendarsStore::defaults() const
{
    return defaults_ ? *defaults_ : UserDefaults::standard();
}

DeviceCalendarsStore& DeviceCalendarsStore::shared()
{
    // The database comes first because the store keeps a reference to it. The application object
    // must exist before the first call, or both would be left without a parent.
    static auto* database = new EvolutionCalendarDatabase(QCoreApplication::instance());
    static auto* store = new DeviceCalendarsStore(*database, QCoreApplication::instance());
    return *store;
}

DeviceCalendarsStore::Access DeviceCalendarsStore::accessFor(int authorization)
{
    switch (authorization) {
    case CalendarDatabase::notDetermined:
        return Access::notDetermined;
    case CalendarDatabase::fullAccess:
        return Access::granted;
    case CalendarDatabase::writeOnly:
        return Access::writeOnly;
    // A value not listed above counts as denied, so an unknown state never opens the calendars.
    default:
        return Access::denied;
    }
}

DeviceCalendarsStore::Access DeviceCalendarsStore::currentAccess() const
{
    return accessFor(database_.authorization());
}

QCoro::Task<bool> DeviceCalendarsStore::requestAccess()
{
    // The store can be destroyed while the request is pending. After the wait no member may be
    // touched until this pointer has been checked, and `database_` is a member too.
    const QPointer<DeviceCalendarsStore> self(this);
    bool granted = false;
    try {
        granted = co_await database_.requestFullAccess();
    } catch (...) {
        co_return false;
    }
    if (!self)
        co_return false;
    if (granted)
        database_.reset();
    co_return granted;
}

QList<DeviceCalendar> DeviceCalendarsStore::calendars() const
{
    if (database_.authorization() != CalendarDatabase::fullAccess)
        return {};
    QList<CalendarDatabase::Calendar> found = database_.calendars();
    // Names are compared in composed form, so an "é" stored as one character equals one stored as
    // "e" plus an accent. The comparison is by character code and case-sensitive: "Zoo" comes
    // before "apple". Full ties keep the database's order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const int byAccount = a.accountTitle.normalized(QString::NormalizationForm_C)
                                  .compare(b.accountTitle.normalized(QString::NormalizationForm_C));
        if (byAccount != 0)
            return byAccount < 0;
        return a.title.normalized(QString::NormalizationForm_C) < b.title.normalized(QString::NormalizationForm_C);
    });
    QList<DeviceCalendar> result;
    for (const auto& calendar : found)
        result.append({calendar.id, calendar.title, calendar.accountTitle, rgbOf(calendar.color)});
    return result;
}

QList<DeviceCalendarMath::Event> DeviceCalendarsStore::events(const QSet<QString>& calendarIds, const QDateTime& from,
                                                              const QDateTime& to) const
{
    if (database_.authorization() != CalendarDatabase::fullAccess || calendarIds.isEmpty())
        return {};
    // A saved id whose calendar has since gone is dropped. With "a" and "b" chosen and just "b"
    // present, "b" alone is queried; if none is left, the database is not asked for events.
    QStringList selected;
    for (const auto& calendar : database_.calendars()) {
        if (calendarIds.contains(calendar.id))
            selected.append(calendar.id);
    }
    if (selected.isEmpty())
        return {};
    const QList<CalendarDatabase::Event> found = database_.events(selected, from.addDays(-1), to.addDays(1));
    QList<DeviceCalendarMath::Event> result;
    // A shorter list passes whole; of 2,300 events the first 2,000 in the database's order remain.
    for (const auto& event : found.mid(0, maxEvents))
        result.append(eventOf(event));
    return result;
}

QSet<QString> DeviceCalendarsStore::chosen(const QString& userId) const
{
    // A settings file can give a one-item list back as a plain string, so that type is accepted
    // too. A missing key has none of these types and means nothing chosen.
    const QVariant value = defaults().value(chosenKey(userId));
    if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QVariantList
        && value.typeId() != QMetaType::QString)
        return {};
    const QStringList ids = value.toStringList();
    return QSet<QString>(ids.cbegin(), ids.cend());
}

void DeviceCalendarsStore::setChosen(const QSet<QString>& ids, const QString& userId)
{
    if (ids.isEmpty()) {
        defaults().remove(chosenKey(userId));
    } else {
        QStringList sorted(ids.cbegin(), ids.cend());
        std::sort(sorted.begin(), sorted.end());
        defaults().setValue(chosenKey(userId), sorted);
    }
    // This is set for an empty choice as well, since chosen() alone can't tell "chose none" from
    // "never chose".
    defaults().setValue(offeredKey(userId), true);
}

bool DeviceCalendarsStore::offered(const QString& userId) const
{
    return defaults().value(offeredKey(userId), false).toBool();
}
