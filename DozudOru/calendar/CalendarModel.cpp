/*
 * Holds the state a calendar grid is drawn from and answers what each day shows. The grid is
 * derived from month_ through calendar_, so moving the month or changing the first weekday moves
 * it without a stored start. A new month or filter takes the same path: the state is set,
 * rebuild() merges the entries at hand for the new grid, and startLoad() asks for fresh ones.
 * Per-day lookups then read entries_ through dayIndex_, which rebuild() fills, while outside and
 * device events are searched directly.
 */
#include "DozudOru/calendar/CalendarModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/calendar/device/DeviceCalendarsStore.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "ZazorKit/tasks/SmartList.h"
#include "design-system/ui/KeyedTasks.h"
#include "l10n/generated/DeviceCalendars.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <algorithm>
#include <limits>

namespace {

const QString filterKey = QStringLiteral("calendar.filter");
// Six full weeks hold any month: at most 6 leading days plus 31 days make 37, which fits in 42.
constexpr int gridLength = 42;

// Days from the week's first weekday back to `weekday` (both 1 = Sunday).
int daysIntoWeek(int weekday, int firstWeekday)
{
    // Adding 7 keeps the left side of % from going negative. With Monday first (2), a Sunday (1)
    // gives (1 - 2 + 7) % 7 = 6 days back.
    return (weekday - firstWeekday + 7) % 7;
}

}  // namespace

CalendarModel::CalendarModel(AppData& data, ZazorClient client, const QDateTime& date, QObject* parent,
                             const QTimeZone& zone)
    : QObject(parent),
      data_(data),
      client_(std::move(client)),
      calendar_(zone, AppPreferences::storedBehaviorEnabled(QStringLiteral("weekStartsSunday")) ? 1 : 2),
      tasks_(new KeyedTasks(this))
{
    // Only the instant matters here; which month it falls in is read through calendar_ and its
    // zone.
    month_ = date.toUTC();
    selectedDay_ = calendar_.startOfDay(date);
    // This comes after month_ and selectedDay_ are set: a stored filter that differs from the
    // default goes through setFilter(), which rebuilds the grid and starts a load.
    restoreFilter();
}

CalendarModel::~CalendarModel() = default;

void CalendarModel::setDeviceSource(DeviceSource source)
{
    // Setting the source starts nothing by itself; the next loadDevice() picks it up.
    device_ = std::move(source);
}

CalendarModel::DeviceSource CalendarModel::deviceSource(DeviceCalendarsStore& store)
{
    DeviceSource source;
    // The functions hold the store by reference and read it anew at each call, so a later change
    // of the choice or of the access is seen.
    source.chosenIds = [&store](const QString& userId) { return store.chosen(userId); };
    source.granted = [&store] { return store.currentAccess() == DeviceCalendarsStore::Access::granted; };
    // The store's listing and reads are safe off the main thread; its
    // stored choice is read on the main thread only.
    source.events = [&store](const QSet<QString>& chosen, const QDateTime& from, const QDateTime& to) {
        return store.events(chosen, from, to);
    };
    source.calendars = [&store] { return store.calendars(); };
    return source;
}

QDateTime CalendarModel::now() const
{
    return data_.clock().now();
}

void CalendarModel::restoreFilter()
{
    try {
        const std::optional<QString> text = data_.store().meta(filterKey);
        if (text)
            setFilter(Filter::fromStored(*text));
    } catch (const std::exception&) {
        // An unreadable or undecodable entry leaves every item shown.
    }
}

// ---- State -----------------------------------------------------------------

void CalendarModel::setAdjustment(const std::optional<Adjustment>& adjustment)
{
    assign(adjustment_, adjustment);
}

void CalendarModel::setShowsAdjustment(bool shows)
{
    assign(showsAdjustment_, shows);
}

void CalendarModel::setAdjustmentScope(const QString& scope)
{
    assign(adjustmentScope_, scope);
}

void CalendarModel::setAdjustmentFailed(bool failed)
{
    assign(adjustmentFailed_, failed);
}

void CalendarModel::setSelectedDay(const QDateTime& day)
{
    // Any two times of one day reduce to the same midnight, so choosing the selected day again
    // emits nothing.
    assign(selectedDay_, calendar_.startOfDay(day));
}

void CalendarModel::setFilter(const Filter& filter)
{
    // Without this check, setting the same filter would throw away the strip counts and load the
    // page again.
    if (filter_ == filter)
        return;
    filter_ = filter;
    try {
        data_.store().setMeta(filterKey, filter.stored());
    } catch (const std::exception&) {
        // The filter still applies to this model.
    }
    // The counts were made for the previous filter. stripLoaded_ has to go with them, or
    // loadStrip() would take these weeks as already requested and leave them at zero.
    stripCounts_.clear();
    stripLoaded_.clear();
    // filter_ and the strip members are changed without assign(), so one signal is sent for them
    // together.
    Q_EMIT changed();
    rebuild();
    startLoad();
}

// ---- The grid ----------------------------------------------------------------

QDateTime CalendarModel::gridStart() const
{
    const QDate shown = calendar_.date(month_);
    // The first of the month is taken in the calendar's zone, then moved back to the first
    // weekday. For May 2024, whose 1st is a Wednesday, a Monday start goes back 2 days to 29 April
    // and a Sunday start 3 days to 28 April.
    const QDateTime first = calendar_.instant(QDate(shown.year(), shown.month(), 1), 0, 0).value_or(month_);
    const int back = daysIntoWeek(calendar_.weekday(first), calendar_.firstWeekday());
    return calendar_.addingDays(-back, first).value_or(first);
}

QDateTime CalendarModel::gridEnd() const
{
    // Days are added by the calendar, not as 42 times 24 hours, so a clock change inside the grid
    // does not shift its end. A grid from 29 April ends on 9 June at 23:59:59, which makes the end
    // inclusive.
    const QDateTime start = gridStart();
    return calendar_.addingDays(gridLength, start).value_or(start).addSecs(-1);
}

const QList<QDateTime>& CalendarModel::gridDays() const
{
    // The returned reference points into gridDays_, so the list behind it is replaced by the first
    // call after the grid start or the zone changes.
    const QDateTime start = gridStart();
    if (gridDays_ && gridDays_->start == start && gridDays_->zone == calendar_.timeZone())
        return gridDays_->days;
    QList<QDateTime> days;
    days.reserve(gridLength);
    for (int i = 0; i < gridLength; ++i) {
        // A day the calendar cannot work out is left out, so callers should go by the size of the
        // list.
        if (const std::optional<QDateTime> day = calendar_.addingDays(i, start))
            days.append(*day);
    }
    gridDays_ = GridDays{start, calendar_.timeZone(), std::move(days)};
    return gridDays_->days;
}

bool CalendarModel::isInMonth(const QDateTime& day) const
{
    const QDate a = calendar_.date(day);
    const QDate b = calendar_.date(month_);
    // The year is compared too, so May of one year does not pass for May of another.
    return a.year() == b.year() && a.month() == b.month();
}

QDateTime CalendarModel::startOfWeek(const QDateTime& day) const
{
    const QDateTime start = calendar_.startOfDay(day);
    const int back = daysIntoWeek(calendar_.weekday(start), calendar_.firstWeekday());
    return calendar_.addingDays(-back, start).value_or(start);
}

QList<QDateTime> CalendarModel::weekDays() const
{
    const QDateTime start = startOfWeek(selectedDay_);
    QList<QDateTime> days;
    for (int i = 0; i < 7; ++i) {
        if (const std::optional<QDateTime> day = calendar_.addingDays(i, start))
            days.append(*day);
    }
    return days;
}

QList<QDateTime> CalendarModel::threeDays() const
{
    QList<QDateTime> days;
    for (int i = 0; i < 3; ++i) {
        if (const std::optional<QDateTime> day = calendar_.addingDays(i, selectedDay_))
            days.append(*day);
    }
    return days;
}

// ---- Selection and navigation ------------------------------------------------

void CalendarModel::setMonthAndReload(const QDateTime& month)
{
    assign(month_, month.toUTC());
    rebuild();
    startLoad();
}

void CalendarModel::select(const QDateTime& day)
{
    // A grid also shows days of the neighbouring months; choosing one of them moves the month
    // there and loads, while a day of the shown month needs no new data.
    setSelectedDay(day);
    if (isInMonth(day))
        return;
    setMonthAndReload(day);
}

void CalendarModel::moveMonth(int months)
{
    // Landing on the current month selects today, any other month its first day. With today at 15
    // May, going forward from April selects 15 May and once more selects 1 June. A month that
    // cannot be worked out changes nothing.
    const std::optional<QDateTime> moved = calendar_.addingMonths(months, month_);
    if (!moved)
        return;
    assign(month_, *moved);
    const QDateTime today = calendar_.startOfDay(now());
    if (isInMonth(today)) {
        setSelectedDay(today);
    } else {
        const QDate shown = calendar_.date(*moved);
        setSelectedDay(calendar_.instant(QDate(shown.year(), shown.month(), 1), 0, 0).value_or(*moved));
    }
    rebuild();
    startLoad();
}

void CalendarModel::moveWeek(int weeks)
{
    // The product is formed in 64 bits, so a large number of weeks does not overflow an int.
    const std::optional<QDateTime> moved = calendar_.addingDays(qint64(weeks) * 7, selectedDay_);
    if (!moved)
        return;
    setSelectedDay(*moved);
    if (isInMonth(*moved))
        return;
    setMonthAndReload(*moved);
}

void CalendarModel::goToToday()
{
    // The clock is read once, so the month and the day cannot end up on different sides of
    // midnight.
    const QDateTime current = now();
    assign(month_, current.toUTC());
    setSelectedDay(current);
    rebuild();
    startLoad();
}

void CalendarModel::setWeekStartsSunday(bool sunday)
{
    const int weekday = sunday ? 1 : 2;
    // A different first weekday moves the grid start, for May 2024 from 29 April to 28 April, so
    // the entries have to be expanded and indexed for the new span.
    if (calendar_.firstWeekday() != weekday) {
        calendar_.setFirstWeekday(weekday);
        Q_EMIT changed();
    }
    rebuild();
}

// ---- Per day -------------------------------------------------------------------

QList<CalendarEntry> CalendarModel::entries(const QDateTime& day) const
{
    qsizetype total = 0;
    return entries(day, std::numeric_limits<qsizetype>::max(), &total);
}

QList<CalendarEntry> CalendarModel::entries(const QDateTime& day, qsizetype limit, qsizetype* total) const
{
    const QDate date = calendar_.date(day);
    // The index answers only for the span it was built for, and its dates are invalid until the
    // first rebuild(). Other days are searched entry by entry under the same rules.
    if (!indexFrom_.isValid() || date < indexFrom_ || date > indexTo_) {
        QList<CalendarEntry> shown = scanEntries(day);
        *total = shown.size();
        return shown.mid(0, limit);
    }
    const auto found = dayIndex_.constFind(date);
    // Inside the indexed span a missing key means a day without entries, not an unknown one.
    if (found == dayIndex_.cend()) {
        *total = 0;
        return {};
    }
    *total = found->size();
    QList<CalendarEntry> shown;
    // Taking the smaller value matters for the unlimited overload, whose limit is the largest
    // qsizetype and must not be reserved.
    shown.reserve(std::min(limit, *total));
    for (const qsizetype i : *found) {
        if (shown.size() == limit)
            break;
        shown.append(entries_.at(i));
    }
    return shown;
}

QList<CalendarEntry> CalendarModel::scanEntries(const QDateTime& day) const
{
    // Keep these rules the same as in indexDays(), or a day would show different entries inside
    // and outside the indexed span. An entry from Monday 22:00 to Tuesday 00:30 shows on both
    // days; one that ends at Tuesday 00:00 shows on Monday only, because the due time must lie
    // after midnight.
    const QDateTime dayStart = calendar_.startOfDay(day);
    QList<CalendarEntry> shown;
    for (const CalendarEntry& entry : entries_) {
        const QDateTime anchor = entry.startAt.value_or(entry.dueAt);
        if (calendar_.isSameDay(anchor, day)) {
            shown.append(entry);
            continue;
        }
        // A span that runs through this day's midnight shows here as well.
        if (entry.startAt && !calendar_.isSameDay(*entry.startAt, entry.dueAt) && *entry.startAt < dayStart
            && entry.dueAt > dayStart)
            shown.append(entry);
    }
    return shown;
}

QList<Components::Schemas::ExternalEvent> CalendarModel::externalEvents(const QDateTime& day) const
{
    QList<Components::Schemas::ExternalEvent> source = external_;
    // Device events belong to the user, not to a space or circle.
    if (filter_.kind() == Filter::Kind::all || filter_.kind() == Filter::Kind::mine)
        source += deviceEvents_;
    const QString key = ItemTime::dayKey(day, calendar_);
    QList<Components::Schemas::ExternalEvent> shown;
    for (const Components::Schemas::ExternalEvent& event : std::as_const(source)) {
        if (event.allDay && event.date) {
            // The dates are compared as text, which relies on keys that sort like the days they
            // name. The end date is exclusive: an event dated the 3rd with its end on the 5th
            // shows on the 3rd and 4th. Without an end date it shows on its first day only.
            const QString& first = *event.date;
            if (first == key || (event.endDate && first < key && key < *event.endDate))
                shown.append(event);
        } else if (event.start && calendar_.isSameDay(*event.start, day)) {
            shown.append(event);
        }
    }
    return shown;
}

int CalendarModel::count(const QDateTime& day) const
{
    // entries_ and external_ are loaded for the grid, so days beyond it take the number
    // loadStrip() left for them, or 0 while there is none.
    if (day < gridStart() || day > gridEnd())
        return stripCounts_.value(ItemTime::dayKey(day, calendar_), 0);
    return int(entries(day).size() + externalEvents(day).size());
}

// ---- Presentation ------------------------------------------------------------

int CalendarModel::hue(const Components::Schemas::ExternalEvent& event) const
{
    for (const Components::Schemas::ExternalCalendar& outside : calendars_) {
        if (outside.id == event.calendarId)
            return int(outside.hue);
    }
    // Reached when the event's calendar is not in the list, for instance before the outside
    // calendars have been loaded.
    return 210;
}

std::optional<QString> CalendarModel::calendarName(const Components::Schemas::ExternalEvent& event) const
{
    // Device events are told apart first. One whose calendar is unlisted or nameless still gets a
    // general title, whereas an unknown outside calendar gives no name at all.
    if (const std::optional<QString> deviceId = DeviceCalendarMath::calendarId(event)) {
        const auto found = deviceCalendars_.constFind(*deviceId);
        if (found != deviceCalendars_.cend() && !found->name.isEmpty())
            return found->name;
        return L10n::DeviceCalendars::title();
    }
    for (const Components::Schemas::ExternalCalendar& outside : calendars_) {
        if (outside.id == event.calendarId)
            return outside.name;
    }
    return std::nullopt;
}

std::optional<DeviceCalendar::RGB> CalendarModel::deviceColor(const Components::Schemas::ExternalEvent& event) const
{
    // No value means the event is not a device event; a device event whose calendar is not listed
    // gets the fallback colour instead.
    const std::optional<QString> deviceId = DeviceCalendarMath::calendarId(event);
    if (!deviceId)
        return std::nullopt;
    const auto found = deviceCalendars_.constFind(*deviceId);
    if (found != deviceCalendars_.cend())
        return found->rgb;
    return DeviceCalendar::fallbackColor;
}

std::optional<Space> CalendarModel::space(const QString& id) const
{
    for (const Space& candidate : spaces_) {
        if (candidate.id == id)
            return candidate;
    }
    return std::nullopt;
}

int CalendarModel::unscheduledCount() const
{
    // This counts over the local items as a whole, so neither the shown month nor the filter
    // changes it, and it has nothing to count before startObserving() has delivered them.
    return int(SmartList(SmartList::unscheduled).apply(localItems_, data_.userId()).size());
}
