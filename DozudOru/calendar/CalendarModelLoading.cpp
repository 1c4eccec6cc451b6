// CalendarModel: following the local items, the service's page with its
// offline cache, the device calendars, the strip counts, spaces and circles,
// and an item's bookings.

#include "DozudOru/calendar/CalendarModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/calendar/SpacesCache.h"
#include "api/schema/Schemas/ExternalCalendarList.h"
#include "api/schema/Schemas/ItemBookingList.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "design-system/ui/KeyedTasks.h"
#include "store/LocalStore.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>

#include <algorithm>
#include <vector>

using Components::Schemas::CalendarPage;

namespace {

QSet<QString> idsOf(const QList<Item>& items)
{
    QSet<QString> ids;
    ids.reserve(items.size());
    // Duplicate ids collapse in the set, so it answers only whether the device holds an item.
    for (const Item& item : items)
        ids.insert(item.id);
    return ids;
}

QList<CalendarEntry> converted(const QList<Components::Schemas::CalendarEntry>& rows)
{
    QList<CalendarEntry> entries;
    entries.reserve(rows.size());
    for (const Components::Schemas::CalendarEntry& row : rows)
        entries.append(CalendarEntry::fromServer(row));
    return entries;
}

}  // namespace

void CalendarModel::startObserving()
{
    if (observing_)
        return;
    observing_ = true;
    try {
        // The stored spaces are in place before the items arrive, because a circle filter finds
        // its spaces through them in expandScope() and would otherwise match none at the first
        // rebuild.
        assign(spaces_, data_.store().spaces());
    } catch (const std::exception&) {
        assign(spaces_, QList<Space>());
    }
    assign(circles_, SpacesCache::load(data_.store()));
    tasks_->start(QStringLiteral("observe"), [this](TaskGuard guard) -> QCoro::Task<> {
        // The generator lives in this frame; once the model is gone the
        // frame only waits for the store's next change and then ends.
        auto sequence = data_.store().observeItems(LocalStore::Filter::all());
        auto it = co_await sequence.begin();
        // The guard is tested after each wait and before the model's members are touched, since
        // the model may have been destroyed in between.
        while (guard && it != sequence.end()) {
            // The revision is part of the expansion's key, so it must rise with each real change
            // of the items. When the same list is delivered again, the rebuild reuses the
            // expansion.
            if (assign(localItems_, *it))
                ++localRevision_;
            rebuild();
            co_await ++it;
        }
    });
}

void CalendarModel::startLoad()
{
    // Each load gets a key of its own, "load.1", then "load.2", and is a separate task. Which
    // result counts is decided inside load() by comparing the grid and filter.
    tasks_->start(QStringLiteral("load.%1").arg(++taskCount_), [this](TaskGuard) { return load(); });
}

// The device's rows of the grid, expanded again only when the items, the
// grid, the filter or the minute changed: a month switch expands its series
// once, not again when the service's page lands.
const QList<CalendarEntry>& CalendarModel::localEntries()
{
    const QDateTime minute = now();
    LocalExpansion key;
    key.from = gridStart();
    key.to = gridEnd();
    // The key holds the time rounded down to the minute: 12:34:56.789 loses 56,789 ms and becomes
    // 12:34:00.000. Calls within the same minute therefore match, while the expansion itself is
    // given the exact time.
    key.minute = minute.addMSecs(-(minute.toMSecsSinceEpoch() % 60000));
    key.scope = expandScope();
    key.zone = calendar_.timeZone();
    key.revision = localRevision_;
    // sameAs() compares the inputs only, so the rows and ids of the new key may still be empty
    // here. The returned reference is good until the next expansion replaces it.
    if (!expansion_ || !expansion_->sameAs(key)) {
        key.entries = CalendarExpand::entries(localItems_, key.from, key.to, minute, key.scope, key.zone);
        // These are the ids of all local items, including those without a row in this grid, so the
        // merge can tell what the device knows.
        key.itemIds = idsOf(localItems_);
        expansion_ = std::move(key);
    }
    return expansion_->entries;
}

void CalendarModel::rebuild()
{
    // This call has to come first: it fills expansion_, which the next line reads without a check.
    const QList<CalendarEntry>& local = localEntries();
    QList<CalendarEntry> merged = CalendarExpand::merge(local, serverEntries_, expansion_->itemIds);
    const bool changedEntries = merged != entries_;
    entries_ = std::move(merged);
    // The index is ready before anyone hears of the change; the same entries
    // over the same days keep theirs (a day of each entry is a time-zone
    // lookup).
    const QDate from = calendar_.date(gridStart()).addDays(-7);
    // Seven extra days on each side let days just past the grid be found in the index too. A grid
    // from 29 April to 9 June is indexed from 22 April to 16 June.
    const QDate to = calendar_.date(gridEnd()).addDays(7);
    // The span is checked as well as the entries, because two months can have equal entries, for
    // instance none, and still need different days indexed.
    if (changedEntries || from != indexFrom_ || to != indexTo_)
        indexDays(from, to);
    if (changedEntries)
        Q_EMIT changed();
}

namespace calendar_model {

// The first instants of the days from `from` to `to`, so that the day of an
// instant in that span is a search among them instead of a time-zone lookup.
class DayStarts {
public:
    DayStarts(const Calendar& calendar, const QDate& from, const QDate& to) : calendar_(calendar), from_(from)
    {
        // One day more than asked is stored, so the last value marks the end of the last day and
        // every day of the span lies between two values.
        for (QDate day = from; day <= to.addDays(1); day = day.addDays(1))
            starts_.push_back(calendar.startOfDay(day).toMSecsSinceEpoch());
    }

    QDate date(const QDateTime& instant) const
    {
        const qint64 at = instant.toMSecsSinceEpoch();
        // An instant outside the stored span goes to the calendar, so long entries that begin or
        // end far away still get their right date.
        if (starts_.size() < 2 || at < starts_.front() || at >= starts_.back())
            return calendar_.date(instant);
        // The search finds the first midnight after the instant, and the day before it is the
        // answer. With starts for 1, 2 and 3 May, 2 May 15:00 finds position 2, and 2 - 1 = 1 day
        // after 1 May is 2 May. Midnight itself belongs to the day it opens.
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), at);
        return from_.addDays(next - starts_.begin() - 1);
    }

    // The first instant of a day of the span, in milliseconds.
    qint64 start(const QDate& day) const { return starts_.at(std::size_t(from_.daysTo(day))); }

private:
    // Held by reference, so the calendar must outlive this object and keep its zone meanwhile.
    const Calendar& calendar_;
    QDate from_;
    std::vector<qint64> starts_;
};

}  // namespace calendar_model

void CalendarModel::indexDays(const QDate& from, const QDate& to)
{
    const calendar_model::DayStarts days(calendar_, from, to);
    QHash<QDate, QList<qsizetype>> index;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const CalendarEntry& entry = entries_.at(i);
        const QDate anchor = days.date(entry.startAt.value_or(entry.dueAt));
        // Positions are added in rising order, so each day lists its entries in the order of
        // entries_. An anchor outside the span may be filed too, but entries() does not look it up
        // there.
        index[anchor].append(i);
        if (!entry.startAt)
            continue;
        // A span also shows on each later day whose midnight it runs through.
        const QDate last = days.date(entry.dueAt);
        const qint64 due = entry.dueAt.toMSecsSinceEpoch();
        // Starting no earlier than `from` keeps start() within its stored days when an entry began
        // before the span. An entry due on its start day does not enter the loop.
        for (QDate day = std::max(anchor.addDays(1), from); day <= last && day <= to; day = day.addDays(1)) {
            // The comparison is strict, as in scanEntries(): an entry due exactly at a day's
            // midnight does not show on that day.
            if (days.start(day) < due)
                index[day].append(i);
        }
    }
    // The index holds positions, not entries, so it is valid only together with the entries_ it
    // was built from.
    dayIndex_ = std::move(index);
    indexFrom_ = from;
    indexTo_ = to;
}

QCoro::Task<CalendarPage> CalendarModel::fetchPage(const QDateTime& from, const QDateTime& to) const
{
    // At most one of the two ids is set, and with the filter on everything neither is. A failed
    // request is left to the callers, load() and loadStrip(), to catch.
    std::optional<QString> spaceId;
    std::optional<QString> circleId;
    if (filter_.kind() == Filter::Kind::space)
        spaceId = filter_.id();
    if (filter_.kind() == Filter::Kind::circle)
        circleId = filter_.id();
    return client_.calendar(from, to, spaceId, circleId, filter_.kind() == Filter::Kind::mine);
}

void CalendarModel::apply(const QList<Components::Schemas::CalendarEntry>& entries,
                          const QList<Components::Schemas::ExternalEvent>& external)
{
    // The same page again (the one the grid already merged) changes nothing.
    const bool newEntries = assign(serverEntries_, converted(entries));
    // Outside events are kept apart from the merged entries, so a change in them alone needs no
    // rebuild.
    assign(external_, external);
    if (newEntries)
        rebuild();
}

QString CalendarModel::cacheKey(const QDateTime& gridStart) const
{
    // The key names both the cached page and the request in flight: load() compares it before and
    // after waiting to see whether its answer is still wanted.
    return ItemTime::dayKey(gridStart, calendar_) + QLatin1Char(':') + filter_.cacheWord();
}

CalendarExpand::Scope CalendarModel::expandScope() const
{
    CalendarExpand::Scope scope;
    switch (filter_.kind()) {
    case Filter::Kind::all:
        break;
    case Filter::Kind::mine:
        scope.mine = data_.userId();
        break;
    case Filter::Kind::space:
        scope.spaceIds = QSet<QString>{filter_.id()};
        break;
    case Filter::Kind::circle: {
        // Local items are filtered by space, so a circle is turned into the spaces it owns. The
        // result depends on spaces_, which is why reloadSpaces() rebuilds after replacing them.
        QSet<QString> owned;
        for (const Space& candidate : spaces_) {
            if (candidate.owner.kind == QStringLiteral("circle") && candidate.owner.id == filter_.id())
                owned.insert(candidate.id);
        }
        scope.spaceIds = owned;
        break;
    }
    }
    return scope;
}

QByteArray CalendarModel::encodePage(const CalendarPage& page)
{
    return QJsonDocument(page.toJson().toObject()).toJson(QJsonDocument::Compact);
}

CalendarPage CalendarModel::decodePage(const QByteArray& payload)
{
    // A payload that is not JSON reaches the page's decoder as an empty object, so it is the
    // decoder that accepts or refuses it.
    return CalendarPage::fromJson(QJsonDocument::fromJson(payload).object());
}

QCoro::Task<> CalendarModel::load()
{
    // The model can be destroyed during any wait below, so this pointer is tested after each one
    // before a member is used.
    QPointer<CalendarModel> self(this);
    co_await loadDevice();
    if (!self)
        co_return;
    // The key is taken after the device read, so a month or filter changed during that read is the
    // one requested.
    const QString key = cacheKey(gridStart());
    std::optional<CalendarPage> page;
    try {
        page = co_await fetchPage(gridStart(), gridEnd());
    } catch (const std::exception&) {
        // Shown as the offline notice, never as a message.
    }
    // A result for a grid or filter no longer shown is dropped whole.
    if (!self || cacheKey(gridStart()) != key)
        co_return;
    if (page) {
        apply(page->entries, page->external);
        assign(offline_, false);
        assign(savedAt_, std::optional<QDateTime>());
        try {
            // A failure to store the page is caught separately, so it cannot turn a successful
            // load into an offline one.
            data_.store().cacheCalendar(key, now(), encodePage(*page));
        } catch (const std::exception&) {
            // The model already shows the page.
        }
    } else {
        assign(offline_, true);
        // A cached page that cannot be read or decoded is treated like one that was never stored.
        std::optional<CalendarPage> cached;
        std::optional<QDateTime> fetchedAt;
        try {
            if (const std::optional<LocalStore::CalendarPage> row = data_.store().cachedCalendar(key)) {
                cached = decodePage(row->payload);
                fetchedAt = row->fetchedAt;
            }
        } catch (const std::exception&) {
            cached.reset();
        }
        if (cached) {
            apply(cached->entries, cached->external);
            // The time of the cached page is set only when that page is shown; a fresh page clears
            // it.
            assign(savedAt_, fetchedAt);
        } else {
            // With nothing cached, the service's entries of the grid shown before must not stay.
            // The rebuild below then leaves the device's own rows.
            assign(serverEntries_, QList<CalendarEntry>());
            assign(external_, QList<Components::Schemas::ExternalEvent>());
            assign(savedAt_, std::optional<QDateTime>());
            rebuild();
        }
    }
    // The list is requested only while it is empty, so later loads normally skip this;
    // reloadCalendars() asks regardless.
    if (calendars_.isEmpty()) {
        try {
            const Components::Schemas::ExternalCalendarList list = co_await client_.externalCalendars();
            if (self)
                assign(calendars_, list.items);
        } catch (const std::exception&) {
            // Asked again by the next load.
        }
    }
}

QCoro::Task<> CalendarModel::loadDevice()
{
    QPointer<CalendarModel> self(this);
    // Each call takes the next number, so when two reads overlap only the one started last may
    // store its result.
    const int generation = ++deviceLoad_;
    const QDateTime start = gridStart();
    const QDateTime end = gridEnd();
    // Named function types: a lambda's own type cannot be kept in the frame.
    const std::function<QSet<QString>()> chosenNow = [this] {
        return device_.chosenIds ? device_.chosenIds(data_.userId()) : QSet<QString>();
    };
    const std::function<bool()> grantedNow = [this] { return device_.granted && device_.granted(); };
    const QSet<QString> chosen = chosenNow();
    // The source's functions may be unset, and calling an empty std::function throws, so they are
    // tested before use. When nothing may be read, the earlier events are cleared so that they do
    // not linger after access or the choice is withdrawn.
    if (data_.isLocal() || chosen.isEmpty() || !grantedNow() || !device_.events || !device_.calendars) {
        assign(deviceEvents_, QList<Components::Schemas::ExternalEvent>());
        assign(deviceCalendars_, QMap<QString, DeviceCalendar>());
        co_return;
    }
    using Read = std::pair<QList<DeviceCalendarMath::Event>, QList<DeviceCalendar>>;
    // The worker gets its own copy of the functions and does not touch the model, which may be
    // destroyed or given another source while the read runs.
    const DeviceSource source = device_;
    const QFuture<Read> reading = QtConcurrent::run([source, chosen, start, end] {
        return Read(source.events(chosen, start, end), source.calendars());
    });
    const Read read = co_await reading;
    // The choice and the access are asked again because they may have changed during the read.
    // self is tested first, since both functions use the model. The filter is not compared:
    // externalEvents() applies it when a day is shown.
    if (!self || deviceLoad_ != generation || gridStart() != start || chosenNow() != chosen || !grantedNow())
        co_return;
    QMap<QString, DeviceCalendar> byId;
    for (const DeviceCalendar& calendar : read.second) {
        // QMap::insert() would replace an earlier value, so this check lets the first calendar win
        // when an id occurs twice.
        if (!byId.contains(calendar.id))
            byId.insert(calendar.id, calendar);
    }
    // The calendars are set before the events, so a listener that hears of new events can already
    // find their names and colours.
    assign(deviceCalendars_, byId);
    assign(deviceEvents_, DeviceCalendarMath::events(read.first, chosen, start, end, calendar_));
}

QCoro::Task<> CalendarModel::loadStrip(QDateTime day)
{
    QPointer<CalendarModel> self(this);
    const QDateTime weekStart = startOfWeek(day);
    // The window runs from one week before the day's week to four weeks after its start, 35 days
    // in all. For 15 May 2024 with weeks from Monday it is 6 May to 10 June.
    const std::optional<QDateTime> from = calendar_.addingDays(-7, weekStart);
    const std::optional<QDateTime> to = calendar_.addingDays(28, weekStart);
    if (!from || !to)
        co_return;
    // count() works out the days of the grid itself, so a window wholly inside it needs no
    // request. In the grid from 29 April to 9 June that holds for the week of 6 May, whose window
    // is 29 April to 3 June.
    if (*from >= gridStart() && *to <= gridEnd())
        co_return;
    const QString weekKey = ItemTime::dayKey(weekStart, calendar_);
    // The key is the start of the week, so the seven days of a week share one request.
    if (stripLoaded_.contains(weekKey))
        co_return;
    // Recorded before asking, so a window is requested once.
    stripLoaded_.insert(weekKey);
    Q_EMIT changed();
    QList<CalendarEntry> local =
        CalendarExpand::entries(localItems_, *from, *to, now(), expandScope(), calendar_.timeZone());
    CalendarPage page;
    try {
        page = co_await fetchPage(*from, *to);
    } catch (const std::exception&) {
        // Without an answer the page counts as empty, and the strip shows the local items alone.
        page = CalendarPage();
    }
    if (!self)
        co_return;
    const QList<CalendarEntry> merged =
        CalendarExpand::merge(std::move(local), converted(page.entries), idsOf(localItems_));
    QHash<QString, int> counts;
    // Each entry counts once, on the day it starts or, without a start, on the day it is due.
    for (const CalendarEntry& entry : merged)
        ++counts[ItemTime::dayKey(entry.startAt.value_or(entry.dueAt), calendar_)];
    for (const Components::Schemas::ExternalEvent& event : std::as_const(page.external)) {
        if (event.date)
            ++counts[*event.date];
        else if (event.start)
            ++counts[ItemTime::dayKey(*event.start, calendar_)];
    }
    QHash<QString, int> strip = stripCounts_;
    // Neighbouring windows overlap by four weeks, so a day's number replaces the earlier one;
    // adding them would count the same entries twice.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        strip.insert(it.key(), it.value());
    assign(stripCounts_, strip);
}

QCoro::Task<> CalendarModel::reloadSpaces()
{
    QPointer<CalendarModel> self(this);
    try {
        const QList<Space> fetched = co_await client_.spaces();
        if (!self)
            co_return;
        assign(spaces_, fetched);
        try {
            data_.store().saveSpaces(fetched);
        } catch (const std::exception&) {
            // The model keeps the fetched list.
        }
        // Other spaces can change what a circle filter lets through, so the entries are merged
        // again.
        rebuild();
    } catch (const std::exception&) {
        // The spaces keep their value.
    }
    if (!self)
        co_return;
    // The circles are requested even when the spaces failed; the two answers do not depend on each
    // other.
    try {
        const QList<FamilyCircle> fetched = co_await client_.circles();
        if (self)
            assign(circles_, fetched);
    } catch (const std::exception&) {
        // The circles keep their value.
    }
}

QCoro::Task<> CalendarModel::reloadCalendars()
{
    QPointer<CalendarModel> self(this);
    try {
        const Components::Schemas::ExternalCalendarList list = co_await client_.externalCalendars();
        if (self)
            assign(calendars_, list.items);
    } catch (const std::exception&) {
        // The outside calendars keep their value.
    }
    // The load follows even when the list could not be fetched, because the events of the outside
    // calendars come with the page.
    if (self)
        co_await load();
}

QCoro::Task<QList<Components::Schemas::Booking>> CalendarModel::bookings(QString itemId, QDateTime before,
                                                                         std::function<bool()> cancelled) const
{
    // The client is copied and the arguments are taken by value, so the paging does not use the
    // model after its first wait.
    const ZazorClient client = client_;
    QList<Components::Schemas::Booking> result;
    std::optional<QString> cursor;
    while (true) {
        // A load that was given up asks for no further page.
        if (cancelled && cancelled())
            co_return result;
        Components::Schemas::ItemBookingList page;
        try {
            page = co_await client.itemBookings(itemId, cursor, 100, false);
        } catch (const std::exception&) {
            // A failed page ends the paging with the bookings collected so far, so a caller cannot
            // tell a partial list from a full one.
            co_return result;
        }
        for (const Components::Schemas::Booking& booking : std::as_const(page.items)) {
            if (booking.start < before)
                result.append(booking);
        }
        // Paging stops early on the assumption that bookings come in order of their start: with
        // `before` at 1 June, a page ending with a booking on 3 June is the last one needed. A
        // cursor equal to the one just used also ends it, since it would fetch the same page
        // forever.
        if (page.items.isEmpty() || !(page.items.last().start < before) || !page.nextCursor
            || page.nextCursor == cursor)
            co_return result;
        cursor = page.nextCursor;
    }
}
