#include "DozudOru/today/TodayTimelineModel.h"

#include "DozudOru/today/TodayRules.h"

#include "ZazorKit/calendar/CalendarExpand.h"
#include "api/schema/Schemas/CalendarPage.h"
#include "api/schema/Schemas/ExternalCalendarList.h"
#include "platform/async/WorkerThreads.h"
#include "platform/clock/Clock.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFutureWatcher>
#include <QtCore/QPointer>
#include <QtCore/QThreadPool>
#include <QtCore/QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Outside events of a calendar the model does not know.
constexpr qint64 unknownCalendarHue = 210;
constexpr qint64 pointSeconds = qint64(TodayTimeline::pointMinutes * 60);

std::optional<QString> present(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

TodayTimeline::Entry toEntry(const CalendarEntry& row)
{
    TodayTimeline::Entry entry;
    entry.key = row.key;
    entry.itemId = present(row.itemId);
    entry.title = row.title;
    entry.startAt = row.startAt;
    entry.dueAt = row.dueAt;
    entry.done = row.done;
    entry.spaceId = present(row.spaceId);
    return entry;
}

bool touches(const TodayTimeline::Entry& entry, const QDateTime& start, const QDateTime& end)
{
    const QDateTime from = entry.startAt.value_or(entry.dueAt);
    const QDateTime to = entry.startAt ? entry.dueAt : entry.dueAt.addSecs(pointSeconds);
    return from <= end && to >= start;
}

QList<TodayTimeline::Entry> outsideRows(const Components::Schemas::ExternalEvent& event,
                                        const QList<Components::Schemas::ExternalCalendar>& calendars,
                                        const Calendar& calendar)
{
    for (const Components::Schemas::ExternalCalendar& known : calendars) {
        if (known.id == event.calendarId)
            return TodayTimeline::external(event, known.name, known.hue, calendar);
    }
    return TodayTimeline::external(event, std::nullopt, unknownCalendarHue, calendar);
}

}  // namespace

namespace today_timeline_model {

// The positions of `rows` in due order, equal ones as they came (the order
// CalendarExpand::merge gives).
std::vector<qsizetype> byDue(const QList<CalendarEntry>& rows)
{
    std::vector<std::pair<qint64, qsizetype>> keys;
    keys.reserve(size_t(rows.size()));
    for (qsizetype at = 0; at < rows.size(); ++at)
        keys.emplace_back(rows.at(at).dueAt.toMSecsSinceEpoch(), at);
    std::sort(keys.begin(), keys.end());
    std::vector<qsizetype> order;
    order.reserve(keys.size());
    for (const auto& key : keys)
        order.push_back(key.second);
    return order;
}

// One build at a time, so that a kept expansion is used by one thread.
QThreadPool* builds()
{
    static SerialPool pool(QStringLiteral("app.zazor.timeline"));
    return &pool;
}

}  // namespace today_timeline_model

TodayTimelineModel::TodayTimelineModel(ZazorClient client, QString viewer, Clock& clock, Calendar calendar,
                                       QObject* parent)
    : QObject(parent), client_(std::move(client)), viewer_(std::move(viewer)), clock_(clock),
      calendar_(std::move(calendar))
{
}

std::pair<QDateTime, QDateTime> TodayTimelineModel::dayWindow() const
{
    const QDateTime now = clock_.now();
    const QDateTime start = calendar_.startOfDay(now);
    const QDateTime next = calendar_.startOfDay(calendar_.date(now).addDays(1));
    return {start, next.addSecs(-1)};
}

QList<TodayTimeline::Entry> TodayTimelineModel::outsideEntries(const Components::Schemas::ExternalEvent& event) const
{
    return outsideRows(event, calendars_, calendar_);
}

QCoro::Task<> TodayTimelineModel::load(std::optional<QString> mine)
{
    QPointer<TodayTimelineModel> self(this);
    assign(mine_, mine, &TodayTimelineModel::mineChanged);
    const auto [start, end] = dayWindow();
    // Copies: the model may go while a request is out.
    const ZazorClient client = client_;
    try {
        const Components::Schemas::CalendarPage page = co_await client.calendar(start, end, std::nullopt,
                                                                               std::nullopt, mine.has_value());
        if (!self)
            co_return;
        QList<CalendarEntry> rows;
        rows.reserve(page.entries.size());
        for (const Components::Schemas::CalendarEntry& row : page.entries)
            rows.append(CalendarEntry::fromServer(row));
        assign(server_, rows, &TodayTimelineModel::serverChanged);
        assign(external_, page.external, &TodayTimelineModel::externalChanged);
    } catch (const std::exception&) {
        // The rows of the last good answer stay.
    }
    if (!self)
        co_return;
    if (calendars_.isEmpty()) {
        try {
            const Components::Schemas::ExternalCalendarList list = co_await client.externalCalendars();
            if (!self)
                co_return;
            assign(calendars_, list.items, &TodayTimelineModel::calendarsChanged);
        } catch (const std::exception&) {
            // Asked again by the next load.
        }
        if (!self)
            co_return;
    }
    rebuild();
}

void TodayTimelineModel::setLocal(const QList<Item>& items)
{
    rebuild(items);
}

void TodayTimelineModel::setStoredLookup(StoredLookup stored)
{
    stored_ = std::move(stored);
}

TodayTimelineModel::Sources TodayTimelineModel::sources(QList<Item> local) const
{
    QSet<QString> stored;
    if (stored_) {
        QStringList ids;
        for (const CalendarEntry& row : server_) {
            if (!row.itemId.isEmpty())
                ids.append(row.itemId);
        }
        stored = stored_(ids);
    }
    return {server_, external_, calendars_, std::move(local), std::move(stored), mine_, viewer_};
}

QList<Item> TodayTimelineModel::local() const
{
    return ExpandedItems::firstOfEachId(local_);
}

void TodayTimelineModel::rebuild()
{
    rebuild(local_);
}

void TodayTimelineModel::rebuild(QList<Item> local)
{
    WorkerThreads::replaceAside(local_, std::move(local));
    if (building_) {
        rebuildAsked_ = true;
        return;
    }
    runBuild();
}

void TodayTimelineModel::runBuild()
{
    const auto [start, end] = dayWindow();
    const QDateTime now = clock_.now();
    Sources from = sources(local_);
    if (local_.size() < workerFrom) {
        apply(build(from, start, end, now, calendar_, expanded_.get()));
        return;
    }
    // The build has copies of what it reads (shared lists) and the kept
    // expansion; a model gone meanwhile takes its watcher, and so the answer,
    // with it.
    building_ = true;
    // The rows as built, and whether they are those the screen shows
    // already, compared on the worker: a check off a long day often leaves
    // the whole timeline as it was.
    struct Built {
        QList<TodayTimeline::Entry> rows;
        Split split;
        bool same = false;
    };
    auto* watcher = new QFutureWatcher<Built>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, revision = entriesRevision_] {
        watcher->deleteLater();
        building_ = false;
        // Taken, not copied: the watcher goes later, and its copy of a long
        // day would go with it on the window's thread.
        Built made = watcher->future().takeResult();
        // Compared on the worker with the rows shown when it started: the
        // window's thread compares a long day's rows again only when they
        // changed meanwhile.
        const std::optional<bool> same = revision == entriesRevision_ ? std::optional<bool>(made.same) : std::nullopt;
        if (same == true && split_ && split_->at == made.split.at) {
            // The same rows split at the same moment: the line the screen
            // holds stands, and the copies go aside.
            WorkerThreads::dropAside(std::move(made.rows));
            dropSplitAside(made.split);
        } else {
            apply(std::move(made.rows), std::move(made.split), same);
        }
        if (std::exchange(rebuildAsked_, false))
            runBuild();
        if (!building_)
            Q_EMIT built();
    });
    watcher->setFuture(QtConcurrent::run(
        today_timeline_model::builds(),
        [from = std::move(from), start, end, now, at = lineAt_.isValid() ? lineAt_ : now, calendar = calendar_,
         kept = expanded_, shown = entries_] {
            WorkerThreads::yieldToWindow();
            QList<TodayTimeline::Entry> rows = build(from, start, end, now, calendar, kept.get());
            // The line the screen splits next, while on the worker.
            Split split{at, TodayTimeline::line(rows, at, calendar), {}};
            split.aheadItemIds = TodayRules::timelineItemIds(split.line);
            const bool same = rows == shown;
            return Built{std::move(rows), std::move(split), same};
        }));
}

void TodayTimelineModel::apply(QList<TodayTimeline::Entry> rows, std::optional<Split> split, std::optional<bool> same)
{
    if (same.value_or(rows == entries_)) {
        if (split)
            replaceSplit(std::move(split));
        WorkerThreads::dropAside(std::move(rows));
        return;
    }
    replaceSplit(std::move(split));
    WorkerThreads::replaceAside(entries_, std::move(rows));
    ++entriesRevision_;
    Q_EMIT entriesChanged();
}

// A long day's rows are let go of beside the window.
void TodayTimelineModel::replaceSplit(std::optional<Split> split)
{
    if (split_)
        dropSplitAside(*split_);
    split_ = std::move(split);
}

void TodayTimelineModel::dropSplitAside(Split& split)
{
    for (QList<TodayTimeline::Entry>* part : {&split.line.now, &split.line.next, &split.line.past})
        WorkerThreads::dropAside(std::move(*part));
    WorkerThreads::dropAside(std::move(split.aheadItemIds));
}

QList<TodayTimeline::Entry> TodayTimelineModel::build(const Sources& sources, const QDateTime& start,
                                                      const QDateTime& end, const QDateTime& now,
                                                      const Calendar& calendar, ExpandedItems* kept)
{
    CalendarExpand::Scope scope;
    scope.mine = sources.mine;
    scope.viewer = sources.viewer;
    // Only the service's rows are checked against the local items: without
    // them (a guest, or before the first answer) no set of a long day's ids.
    QSet<QString> localIds = sources.stored;
    if (!sources.server.isEmpty()) {
        localIds.reserve(sources.local.size() + sources.stored.size());
        for (const Item& item : sources.local)
            localIds.insert(item.id);
    }
    const QTimeZone zone = calendar.timeZone();
    QList<CalendarEntry> local = kept ? kept->entries(sources.local, start, end, now, scope, zone)
                                      : CalendarExpand::entries(sources.local, start, end, now, scope, zone);
    QList<TodayTimeline::Entry> rows;
    const auto take = [&](const CalendarEntry& row) {
        if (row.declinedAsGuest)
            return;
        TodayTimeline::Entry entry = toEntry(row);
        if (touches(entry, start, end))
            rows.append(std::move(entry));
    };
    if (sources.server.isEmpty()) {
        // The expansion holds each key once: without service rows to merge
        // in, only the merge's order by due time is left to make.
        rows.reserve(local.size());
        for (const qsizetype at : today_timeline_model::byDue(local))
            take(local.at(at));
    } else {
        const QList<CalendarEntry> merged = CalendarExpand::merge(std::move(local), sources.server, localIds);
        rows.reserve(merged.size());
        for (const CalendarEntry& row : merged)
            take(row);
    }
    for (const Components::Schemas::ExternalEvent& event : sources.external) {
        for (TodayTimeline::Entry& entry : outsideRows(event, sources.calendars, calendar)) {
            if (touches(entry, start, end))
                rows.append(std::move(entry));
        }
    }
    return rows;
}
