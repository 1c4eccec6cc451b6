#pragma once

#include "DozudOru/calendar/CalendarAdjustment.h"
#include "DozudOru/calendar/CalendarFilter.h"
#include "DozudOru/calendar/device/DeviceCalendar.h"
#include "ZazorKit/calendar/CalendarEntry.h"
#include "ZazorKit/calendar/CalendarExpand.h"
#include "ZazorKit/calendar/CalendarInterval.h"
#include "ZazorKit/calendar/DeviceCalendarMath.h"
#include "ZazorKit/tasks/Calendar.h"
#include "api/client/ZazorClient.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Item.h"
#include "api/records/Space.h"
#include "api/schema/Schemas/Booking.h"
#include "api/schema/Schemas/CalendarPage.h"
#include "api/schema/Schemas/ExternalCalendar.h"
#include "api/schema/Schemas/ExternalEvent.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QTimeZone>

#include <functional>
#include <optional>

class AppData;
class DeviceCalendarsStore;
class KeyedTasks;

// The state behind the calendar screen and its grids: the shown month and
// selected day, the filter, the merged entries of the six-week grid (the
// device's own expansion of the local items joined with the service's page,
// or the page cached for the same grid and filter when the service cannot
// be reached), the events of the chosen device calendars, the date strip's
// counts beyond the grid, and the pending move of one entry with its save.
//
// Main thread only. Every setter and operation emits changed() only when a
// value really changed. Loads may overlap: each one applies its result only
// while the grid and filter it asked for are still the shown ones.
class CalendarModel : public QObject {
    Q_OBJECT
public:
    using Filter = CalendarFilter;
    using Adjustment = CalendarAdjustment;

    // How the model reaches the computer's calendars. `events` and
    // `calendars` run on a worker thread, the others on the main thread;
    // the defaults grant no access.
    struct DeviceSource {
        std::function<QSet<QString>(const QString& userId)> chosenIds;
        std::function<bool()> granted;
        std::function<QList<DeviceCalendarMath::Event>(const QSet<QString>& chosen, const QDateTime& from,
                                                       const QDateTime& to)>
            events;
        std::function<QList<DeviceCalendar>()> calendars;
    };

    // The calendar pages are cached under at most this many keys (the store
    // drops the oldest).
    static constexpr int cachedPages = 24;
    static constexpr qint64 minimumResizeSeconds = 900;

    // The calendar is made in `zone` (the computer's by default) with the
    // first weekday of the stored "weekStartsSunday" switch; the stored
    // filter is restored.
    CalendarModel(AppData& data, ZazorClient client, const QDateTime& date, QObject* parent = nullptr,
                  const QTimeZone& zone = QTimeZone::systemTimeZone());
    ~CalendarModel() override;

    void setDeviceSource(DeviceSource source);
    // Reads through `store`, which must outlive every load.
    static DeviceSource deviceSource(DeviceCalendarsStore& store);

    // ---- State ----
    const std::optional<Adjustment>& adjustment() const { return adjustment_; }
    void setAdjustment(const std::optional<Adjustment>& adjustment);
    bool showsAdjustment() const { return showsAdjustment_; }
    void setShowsAdjustment(bool shows);
    // "one", "future" or "all".
    const QString& adjustmentScope() const { return adjustmentScope_; }
    void setAdjustmentScope(const QString& scope);
    bool adjustmentSaving() const { return adjustmentSaving_; }
    bool adjustmentFailed() const { return adjustmentFailed_; }
    void setAdjustmentFailed(bool failed);

    const QDateTime& month() const { return month_; }
    const QDateTime& selectedDay() const { return selectedDay_; }
    // Selects the start of the day without moving the month.
    void setSelectedDay(const QDateTime& day);
    const Filter& filter() const { return filter_; }
    // A different filter is stored, clears the strip counts, rebuilds the
    // entries and starts a load; an equal one does nothing.
    void setFilter(const Filter& filter);

    const QHash<QString, int>& stripCounts() const { return stripCounts_; }
    const QSet<QString>& stripLoaded() const { return stripLoaded_; }
    const QList<CalendarEntry>& entries() const { return entries_; }
    const QList<Components::Schemas::ExternalEvent>& external() const { return external_; }
    const QList<Components::Schemas::ExternalCalendar>& calendars() const { return calendars_; }
    const QList<Components::Schemas::ExternalEvent>& deviceEvents() const { return deviceEvents_; }
    const QMap<QString, DeviceCalendar>& deviceCalendars() const { return deviceCalendars_; }
    bool offline() const { return offline_; }
    const std::optional<QDateTime>& savedAt() const { return savedAt_; }
    const QList<Space>& spaces() const { return spaces_; }
    const QList<FamilyCircle>& circles() const { return circles_; }
    const QList<Item>& localItems() const { return localItems_; }
    const QList<CalendarEntry>& serverEntries() const { return serverEntries_; }
    AppData& data() const { return data_; }
    const ZazorClient& client() const { return client_; }
    const Calendar& calendar() const { return calendar_; }
    QDateTime now() const;

    // ---- The grid ----
    QDateTime gridStart() const;
    // gridStart plus 42 days minus one second.
    QDateTime gridEnd() const;
    // The 42 midnights of the grid, worked out once per grid start and zone.
    const QList<QDateTime>& gridDays() const;
    bool isInMonth(const QDateTime& day) const;
    QList<QDateTime> weekDays() const;
    QList<QDateTime> threeDays() const;

    // ---- Selection and navigation ----
    void select(const QDateTime& day);
    void moveMonth(int months);
    void moveWeek(int weeks);
    void goToToday();
    void setWeekStartsSunday(bool sunday);

    // ---- Per day ----
    QList<CalendarEntry> entries(const QDateTime& day) const;
    // The first `limit` of them, and how many there are in all.
    QList<CalendarEntry> entries(const QDateTime& day, qsizetype limit, qsizetype* total) const;
    QList<Components::Schemas::ExternalEvent> externalEvents(const QDateTime& day) const;
    int count(const QDateTime& day) const;

    // ---- Presentation ----
    int hue(const Components::Schemas::ExternalEvent& event) const;
    std::optional<QString> calendarName(const Components::Schemas::ExternalEvent& event) const;
    std::optional<DeviceCalendar::RGB> deviceColor(const Components::Schemas::ExternalEvent& event) const;
    std::optional<Space> space(const QString& id) const;
    int unscheduledCount() const;

    // ---- Loading ----
    // Follows the local store's items; a second call does nothing.
    void startObserving();
    // The device events, the service's page of the grid (the cached one when
    // it fails) and, while none are known, the outside calendars. Never fails.
    QCoro::Task<> load();
    // Starts a load without waiting for it.
    void startLoad();
    void rebuild();
    QCoro::Task<Components::Schemas::CalendarPage> fetchPage(const QDateTime& from, const QDateTime& to) const;
    void apply(const QList<Components::Schemas::CalendarEntry>& entries,
               const QList<Components::Schemas::ExternalEvent>& external);
    // "<day key of the grid start>:<filter word>".
    QString cacheKey(const QDateTime& gridStart) const;
    CalendarExpand::Scope expandScope() const;
    QCoro::Task<> loadDevice();
    QCoro::Task<> loadStrip(QDateTime day);
    QCoro::Task<> reloadSpaces();
    QCoro::Task<> reloadCalendars();
    // The item's upcoming bookings that start before `before`, page after
    // page; before each page `cancelled` may end the paging with what came.
    QCoro::Task<QList<Components::Schemas::Booking>> bookings(QString itemId, QDateTime before,
                                                              std::function<bool()> cancelled = {}) const;

    // The cached page's payload: the page's JSON with every instant written
    // with three fractional digits and a Z.
    static QByteArray encodePage(const Components::Schemas::CalendarPage& page);
    // Throws JsonDecodingError.
    static Components::Schemas::CalendarPage decodePage(const QByteArray& payload);

    // ---- Adjustments ----
    // Whether a drag may move the entry: not done, no slot, no booking, and
    // it carries the item's version.
    static bool isAdjustable(const CalendarEntry& entry);
    CalendarInterval interval(const CalendarEntry& entry) const;
    void adjust(const CalendarEntry& entry, const CalendarInterval& to);
    void adjust(const CalendarEntry& entry, bool resize, double seconds);
    QCoro::Task<> saveAdjustment();
    void startSaveAdjustment();

Q_SIGNALS:
    // Any observed member changed.
    void changed();

private:
    template <class T> bool assign(T& member, const T& value)
    {
        if (member == value)
            return false;
        member = value;
        Q_EMIT changed();
        return true;
    }
    void setMonthAndReload(const QDateTime& month);
    // The device's rows of the grid and what they were expanded for.
    struct LocalExpansion {
        QDateTime from;
        QDateTime to;
        QDateTime minute;
        CalendarExpand::Scope scope;
        QTimeZone zone;
        quint64 revision = 0;
        QList<CalendarEntry> entries;
        QSet<QString> itemIds;
        bool sameAs(const LocalExpansion& other) const
        {
            return from == other.from && to == other.to && minute == other.minute && scope == other.scope
                && zone == other.zone && revision == other.revision;
        }
    };
    const QList<CalendarEntry>& localEntries();
    // Files each entry under the days from `from` to `to` it shows on, so
    // that a day's entries are found without going through the whole grid's.
    void indexDays(const QDate& from, const QDate& to);
    QList<CalendarEntry> scanEntries(const QDateTime& day) const;
    QDateTime startOfWeek(const QDateTime& day) const;
    void restoreFilter();

    AppData& data_;
    ZazorClient client_;
    Calendar calendar_;
    DeviceSource device_;
    KeyedTasks* tasks_;
    quint64 taskCount_ = 0;

    std::optional<Adjustment> adjustment_;
    bool showsAdjustment_ = false;
    QString adjustmentScope_ = QStringLiteral("one");
    bool adjustmentSaving_ = false;
    bool adjustmentFailed_ = false;
    QDateTime month_;
    QDateTime selectedDay_;
    Filter filter_;
    QHash<QString, int> stripCounts_;
    QSet<QString> stripLoaded_;
    QList<CalendarEntry> entries_;
    // Positions in entries_ by day, for the days from indexFrom_ to indexTo_.
    QHash<QDate, QList<qsizetype>> dayIndex_;
    QDate indexFrom_;
    QDate indexTo_;
    struct GridDays {
        QDateTime start;
        QTimeZone zone;
        QList<QDateTime> days;
    };
    mutable std::optional<GridDays> gridDays_;
    QList<Components::Schemas::ExternalEvent> external_;
    QList<Components::Schemas::ExternalCalendar> calendars_;
    QList<Components::Schemas::ExternalEvent> deviceEvents_;
    int deviceLoad_ = 0;
    QMap<QString, DeviceCalendar> deviceCalendars_;
    bool offline_ = false;
    std::optional<QDateTime> savedAt_;
    QList<Space> spaces_;
    QList<FamilyCircle> circles_;
    QList<Item> localItems_;
    // Counts the changes of localItems_.
    quint64 localRevision_ = 0;
    std::optional<LocalExpansion> expansion_;
    QList<CalendarEntry> serverEntries_;
    bool observing_ = false;
};
