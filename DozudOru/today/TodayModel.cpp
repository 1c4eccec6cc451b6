#include "DozudOru/today/TodayModel.h"

#include "DozudOru/app/StoreFailureText.h"
#include "DozudOru/calendar/SpacesCache.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/guest/GuestMomentRules.h"
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodayTimelineModel.h"
#include "ZazorKit/calendar/DailyDay.h"
#include "ZazorKit/tasks/ItemOrder.h"
#include "ZazorKit/tasks/ItemSchedule.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Storage.h"
#include "platform/async/AfterFirstPaint.h"
#include "platform/async/WorkerThreads.h"
#include "platform/clock/Clock.h"
#include "platform/memory/HeapRelease.h"
#include "store/LocalStore.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFutureWatcher>
#include <QtCore/QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

namespace {

using namespace std::chrono_literals;

const QString spacesTask = QStringLiteral("spaces");
const QString loadTask = QStringLiteral("load");
const QString peopleTask = QStringLiteral("people");
const QString timelineTask = QStringLiteral("timeline");
const QString itemsTask = QStringLiteral("items");
const QString clockTask = QStringLiteral("clock");
const QString completionsTask = QStringLiteral("completions");
const QString promptTask = QStringLiteral("prompt");

template <class T> QCoro::Task<std::optional<T>> orNothing(QCoro::Task<T> request)
{
    try {
        co_return co_await std::move(request);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

}  // namespace

namespace today_model {

// Past the redraw the turn of the minute asks for, and its paint.
constexpr int afterTurnMs = 2000;
// The longest a long list's split waits for the day's rows after a change.
constexpr qint64 splitWaitsMs = 250;
// The longest the list's decoded rows are kept for the observation of every
// item that follows it.
constexpr int decodeHoldMs = 10000;

// The first lines through a reader aside, on a worker; none when the read
// fails (the window's thread then reads them itself).
std::optional<TodayLines::Summary> readFirstLinesOn(std::shared_ptr<SqliteDatabase> reader, TodayLines::Query query)
{
    try {
        return TodayLines::read(*reader, query);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The day's completions through a reader aside, on a worker; none when the
// read fails. Below the window's thread: the walk starts as the first frame
// ends, and a busy day's takes the worker milliseconds, which on a machine
// of few cores it would otherwise take from the window's.
std::optional<TodayLines::Completions> readCompletionsOn(std::shared_ptr<SqliteDatabase> reader, QDateTime from,
                                                         QDateTime to)
{
    WorkerThreads::yieldToWindow();
    try {
        return TodayLines::readCompletions(*reader, from, to);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Whether an answer still lands: the model lives and its load was not
// replaced.
bool current(const QPointer<TodayModel>& self, const std::optional<TaskGuard>& guard)
{
    return self && (!guard || guard->alive());
}

// Whether two lists of rows share their storage: a copy of the day's line
// shares it, which tells the same line without comparing a long day's rows.
// Changes kept for the tally of what was done while the day's first rows
// are read.
constexpr qsizetype mostAwaitedChanges = 20000;

bool sameRows(const QList<TodayTimeline::Entry>& a, const QList<TodayTimeline::Entry>& b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

// The line the timeline's worker split with its rows, if any.
const TodayTimelineModel::Split* splitOf(const TodayTimelineModel* timeline)
{
    return timeline && timeline->split() ? &*timeline->split() : nullptr;
}

}  // namespace today_model

TodayModel::TodayModel(AppData& data, Calendar calendar, QObject* parent)
    : QObject(parent), data_(&data), calendar_(std::move(calendar)), tasks_(new KeyedTasks(this)),
      now_(data.clock().now())
{
    presence_.updatedAt = now_;
    connect(&data, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (which == AppData::Revision::presence)
            restartPeople();
        else if (which == AppData::Revision::calendar)
            restartTimeline();
    });
    connect(&data, &AppData::changed, this, &TodayModel::refreshPrompt);
    connect(&data.router(), &AppRouter::changed, this, &TodayModel::refreshPrompt);
    if (AppPreferences* preferences = data.preferences()) {
        connect(preferences, &AppPreferences::analyticsChoiceChanged, this, [this, preferences] {
            if (preferences->analyticsChoice())
                assign(showsAnalyticsChoice_, false);
            refreshPrompt();
        });
    }
}

TodayModel::~TodayModel() = default;

AppData& TodayModel::data() const
{
    return *data_;
}

void TodayModel::setPresence(const PresenceState& presence) { assign(presence_, presence); }
void TodayModel::setIslandFilter(const std::optional<QString>& spaceId)
{
    if (islandFilter_ == spaceId)
        return;
    islandFilter_ = spaceId;
    readUndated();
    Q_EMIT changed();
}

void TodayModel::setWorldOverview(bool overview) { assign(worldOverview_, overview); }
void TodayModel::setWorldIndex(int index) { assign(worldIndex_, index); }

std::optional<Space> TodayModel::currentSpace() const
{
    if (worldIndex_ < 0 || worldIndex_ >= spaces_.size())
        return std::nullopt;
    return spaces_.at(worldIndex_);
}
void TodayModel::setShowsPast(bool shows) { assign(showsPast_, shows); }
void TodayModel::setDailies(const Dailies& dailies) { assign(dailies_, std::optional<Dailies>(dailies)); }
void TodayModel::setShowsDailies(bool shows) { assign(showsDailies_, shows); }
void TodayModel::setGuideState(const std::optional<GuideState>& state) { assign(guideState_, state); }
void TodayModel::setShowsGuide(bool shows) { assign(showsGuide_, shows); }
void TodayModel::setShowsAllActivity(bool shows)
{
    if (showsAllActivity_ == shows)
        return;
    showsAllActivity_ = shows;
    Q_EMIT changed();
}
void TodayModel::setShowsStatus(bool shows) { assign(showsStatus_, shows); }
void TodayModel::setOpenedPerson(const std::optional<MemberPresence>& person) { assign(openedPerson_, person); }

bool TodayModel::awaitsFirstItem() const
{
    return !hasAnyTasks_ && items_ && !hasListed() && undated().count == 0
        && (data_->isLocal() || data_->reentrySteps().contains(QStringLiteral("item")));
}

TodayTimeline::Line TodayModel::dayLine() const
{
    // Split again only when the entries or the minute moved: a redraw asks
    // for the line more than once, and a long day's split is not free.
    const LineKey key{timeline_ ? timeline_->entriesRevision() : 0, now_, unheldLines_};
    if (line_ && line_->first == key)
        return line_->second;
    // A long day's line comes split on the timeline's worker.
    const TodayTimelineModel::Split* split = today_model::splitOf(timeline_);
    TodayTimeline::Line line = split && split->at == now_
        ? split->line
        : TodayTimeline::line(timeline_ ? timeline_->entries() : QList<TodayTimeline::Entry>(), now_, calendar_);
    if (unheldLines_) {
        line.unheldAhead = unheldLines_->first;
        line.unheldPast = unheldLines_->second;
    }
    if (line_) {
        for (QList<TodayTimeline::Entry>* part : {&line_->second.now, &line_->second.next, &line_->second.past})
            WorkerThreads::dropAside(std::move(*part));
    }
    line_.emplace(key, line);
    return line;
}

// ---- The list's first rows --------------------------------------------------

bool TodayModel::listIn() const
{
    return items_ && !items_->isLoading();
}

bool TodayModel::isLoading() const
{
    return !items_ || items_->isLoading();
}

bool TodayModel::hasListed() const
{
    return listIn() && !items_->stored().isEmpty();
}

bool TodayModel::hasDueBeforeLimit() const
{
    if (!listIn())
        return false;
    const QDateTime limit = ItemSchedule::todayLimit(data_->clock().now(), calendar_);
    const QList<Item>& items = items_->stored();
    return std::any_of(items.begin(), items.end(), [&](const Item& item) { return item.dueAt && *item.dueAt < limit; });
}

TodayItems::Query TodayModel::firstRowsQuery(const QStringList& excluded, qsizetype rows) const
{
    // The minute the screen shows, so that a redraw within it reads nothing.
    const QDateTime now = now_;
    TodayItems::Query query;
    query.userId = data_->userId();
    if (items_->mineOnly())
        query.assignee = data_->userId();
    query.spaceId = islandFilter_;
    const QSet<QString> favourites = TodayRules::favoriteSpaceIds(spaces_);
    query.favoriteSpaceIds = QStringList(favourites.begin(), favourites.end());
    query.favoriteSpaceIds.sort();
    query.importantFirst = AppPreferences::storedBehaviorEnabled(QStringLiteral("importantFirst"));
    query.newFirst = AppPreferences::storedBehaviorEnabled(QStringLiteral("newItemsFirst"));
    query.now = now;
    query.tomorrow = calendar_.startOfDay(calendar_.date(now).addDays(1));
    query.limit = ItemSchedule::todayLimit(now, calendar_);
    query.excludedIds = excluded;
    query.excludedIds.sort();
    // The timeline's plain rows it counts without holding them.
    if (unheldLines_)
        query.plainOnTimelineBefore = allDayMinute();
    query.rows = int(rows);
    return query;
}

const TodayItems::Section& TodayModel::upcoming(qsizetype rows)
{
    // The timeline's moment and rows do not change what lies past the week.
    const TodayItems::Query query = TodayItems::upcomingPart(firstRowsQuery({}, rows));
    if (upcoming_ && upcoming_->first == query)
        return upcoming_->second;
    TodayItems::Section section;
    try {
        section = TodayItems::upcoming(data_->store(), query);
    } catch (const std::exception&) {
        // Shown as none; read again at the next redraw.
        upcoming_.reset();
        static const TodayItems::Section none;
        return none;
    }
    upcoming_.emplace(query, std::move(section));
    return upcoming_->second;
}

TodayModel::DueRows TodayModel::dueRows(DueGroup group, const TodayTimeline::Line& line, qsizetype rows)
{
    // Only the items model's list makes the sections: none while it loads.
    if (!listIn())
        return {};
    const TodayRules::DueSplit* split = dueSplit(line, false);
    // Only the rows shown are copied out of the list.
    const ItemOrder::Order& due = split->group(group);
    const auto shown = due.begin() + std::min(qsizetype(due.size()), rows);
    return {ItemOrder::copies(ItemOrder::Order(due.begin(), shown)), qsizetype(due.size())};
}

bool TodayModel::DueSplitKey::operator==(const DueSplitKey& other) const
{
    return list == other.list && size == other.size && order == other.order && islandFilter == other.islandFilter
        && today_model::sameRows(now, other.now) && today_model::sameRows(next, other.next)
        && favoriteSpaces == other.favoriteSpaces;
}

const TodayRules::DueSplit* TodayModel::dueSplit(const TodayTimeline::Line& line, bool waits)
{
    const QList<Item>& stored = items_->stored();
    DueSplitKey key{stored.constData(), stored.size(), items_->orderKey(), islandFilter_, line.now, line.next,
                    TodayRules::favoriteSpaceIds(spaces_)};
    const QDateTime now = data_->clock().now();
    if (dueSplit_ && dueSplit_->key == key && dueSplit_->split.holdsAt(now))
        return &dueSplit_->split;
    if ((dueSplit_ || waits) && stored.size() >= splitAsideFrom) {
        // A change of the store brings the day's rows a moment after the
        // list (merged beside the window, then their line built there): the
        // split waits for that line, so that one split follows the change.
        if (dueSplit_ && awaitsDay()) {
            if (!splitWaits_.isValid()) {
                splitWaits_.start();
                QTimer::singleShot(today_model::splitWaitsMs + 1, this, &TodayModel::releaseSplit);
            }
            return &dueSplit_->split;
        }
        splitWaits_.invalidate();
        splitAside(std::move(key), line, now);
        return dueSplit_ ? &dueSplit_->split : nullptr;
    }
    TodayRules::DueSplit split
        = TodayRules::dueSplit(items_->order(), islandFilter_, aheadItemIds(line), key.favoriteSpaces, now, calendar_);
    holdSplit(HeldSplit{std::move(key), std::move(split), stored});
    return &dueSplit_->split;
}

bool TodayModel::awaitsDay() const
{
    if (splitWaits_.isValid() && splitWaits_.hasExpired(today_model::splitWaitsMs))
        return false;
    return dayChangeAwaited_ || (timeline_ && timeline_->isBuilding());
}

// A split that waited for the day's rows is made once they are in.
void TodayModel::releaseSplit()
{
    if (splitWaits_.isValid() && !awaitsDay()) {
        splitWaits_.invalidate();
        Q_EMIT changed();
    }
}

// The list a split replaces is let go of beside the window when the split
// held it last.
void TodayModel::holdSplit(HeldSplit split)
{
    if (dueSplit_) {
        WorkerThreads::dropAside(std::move(dueSplit_->list));
        // The line's rows it was split by, which may be a long day's.
        WorkerThreads::dropAside(std::move(dueSplit_->key.now));
        WorkerThreads::dropAside(std::move(dueSplit_->key.next));
    }
    dueSplit_ = std::move(split);
}

// One split at a time; the redraw its answer brings asks again when the
// list or the line moved on meanwhile. A model gone meanwhile takes the
// watcher, and so the answer, with it.
void TodayModel::splitAside(DueSplitKey key, const TodayTimeline::Line& line, const QDateTime& now)
{
    if (splitting_)
        return;
    splitting_ = true;
    auto* watcher = new QFutureWatcher<HeldSplit>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        splitting_ = false;
        holdSplit(watcher->result());
        Q_EMIT changed();
    });
    watcher->setFuture(QtConcurrent::run(WorkerThreads::background(), [key = std::move(key), list = items_->stored(),
                                                                        ahead = aheadItemIds(line), now,
                                                                        calendar = calendar_]() {
        WorkerThreads::yieldToWindow();
        const ItemOrder::Order order = ItemsModel::orderOf(list, key.order);
        TodayRules::DueSplit split
            = TodayRules::dueSplit(order, key.islandFilter, ahead, key.favoriteSpaces, now, calendar);
        return HeldSplit{key, std::move(split), list};
    }));
}

QSet<QString> TodayModel::aheadItemIds(const TodayTimeline::Line& line) const
{
    // The timeline's worker named them along with the line it split.
    const TodayTimelineModel::Split* split = today_model::splitOf(timeline_);
    if (split && today_model::sameRows(split->line.now, line.now) && today_model::sameRows(split->line.next, line.next))
        return split->aheadItemIds;
    return TodayRules::timelineItemIds(line);
}

TodayBoardLists TodayModel::boardLists(const TodayTimeline::Line& line, qsizetype rows)
{
    TodayBoardLists::Inputs in;
    in.line = line;
    in.spaces = spaces_;
    in.islandFilter = islandFilter_;
    in.completedTodaySpaces = completedTodaySpaces_;
    in.activity = activity_;
    in.firstRunEmpty = awaitsFirstItem();
    const QDateTime moment = data_->clock().now();
    TodayBoardLists lists;
    // The board's lists come from the Today list's split, kept while the
    // list, the filter and the line hold (made beside the window for a long
    // list once one was made); empty while the list loads.
    const TodayRules::DueSplit* split = listIn() ? dueSplit(line, false) : nullptr;
    in.dayIn = split != nullptr;
    if (split)
        lists = TodayBoardLists::make(*split, in, rows, moment, calendar_);
    if (items_) {
        const TodayItems::Section& later = upcoming(std::min<qsizetype>(rows, TodayRules::upcomingRows));
        lists.upcoming = later.first;
        lists.upcomingCount = later.count;
    }
    if (split)
        return lists;
    lists.finish(in, moment, calendar_);
    return lists;
}

QSet<QString> TodayModel::lineItemIds(const TodayTimeline::Line& shown)
{
    // A row opens its item by the list only on a space the screen does not
    // know (TodayRules::destination): only those rows are looked up, so a
    // day on known islands walks no long list.
    QSet<QString> known;
    for (const Space& space : spaces_)
        known.insert(space.id);
    const auto elsewhere = [&known](QList<TodayTimeline::Entry> part) {
        part.removeIf([&known](const TodayTimeline::Entry& entry) {
            return !entry.itemId || !entry.spaceId || known.contains(*entry.spaceId);
        });
        return part;
    };
    TodayTimeline::Line line;
    line.now = elsewhere(shown.now);
    line.next = elsewhere(shown.next);
    line.past = elsewhere(shown.past);
    if (line.isEmpty())
        return {};
    return TodayRules::lineItemIds(items_ ? items_->stored() : QList<Item>(), line);
}

void TodayModel::startList()
{
    if (listStarted_ || !items_)
        return;
    listStarted_ = true;
    // The observation of every item follows the list: it takes the list's
    // decoded rows rather than decoding them again. Let go of once it has
    // its first list, or after a while at most.
    decodeHold_ = data_->store().holdDecoded();
    QTimer::singleShot(today_model::decodeHoldMs, this, [this] { decodeHold_.reset(); });
    items_->start();
}

// The start's first frame is up: the list is read, and every item once
// the whole list is in, sharing its decoded rows; while that read runs the
// timeline shows its first lines.
void TodayModel::releaseHeld()
{
    startList();
    if (!std::exchange(dayHeld_, false) || !contentRunning_ || !items_)
        return;
    const auto observeDay = [this] {
        if (contentRunning_)
            tasks_->start(itemsTask, [this](TaskGuard guard) { return observeItems(guard); });
    };
    if (!items_->isLoading()) {
        observeDay();
        return;
    }
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = connect(items_, &ItemsModel::isLoadingChanged, this, [this, waiting, observeDay] {
        if (items_->isLoading())
            return;
        disconnect(*waiting);
        // In a turn of its own: the list's last page, its hand-over and the
        // day's first read would hold the window up together.
        QTimer::singleShot(0, this, observeDay);
    });
}

// ---- Appearance ---------------------------------------------------------------

void TodayModel::appear()
{
    if (shown_)
        return;
    shown_ = true;
    tasks_->start(spacesTask, [this](TaskGuard guard) { return observeSpaces(guard); });
    tasks_->start(loadTask, [this](TaskGuard) { return load(); });
    if (items_)
        startContent();
    refreshPrompt();
}

void TodayModel::disappear()
{
    shown_ = false;
    dayObserved_ = false;
    dayChangeAwaited_ = false;
    contentRunning_ = false;
    completionsPending_ = false;
    firstLinesAside_.reset();
    decodeHold_.reset();
    tasks_->cancelAll();
    promptDue_.reset();
}

void TodayModel::makeModels()
{
    if (!items_) {
        // Every open item that concerns the user, whatever its date: the
        // sections take what their days hold, the place and house sheets
        // the whole list. A long one is read after the first paint.
        items_ = new ItemsModel(ItemsModel::Scope::everywhere(), *data_, this);
        connect(items_, &ItemsModel::mineOnlyChanged, this, &TodayModel::restartTimeline);
        connect(items_, &ItemsModel::mineOnlyChanged, this, [this] {
            readUndated();
            Q_EMIT changed();
        });
        // Only a change of an unscheduled row (before or after) moves what
        // is counted: an edit of any other reads nothing here.
        connect(&data_->store(), &LocalStore::itemsChanged, this, [this](const ItemChanges& changes) {
            // The items' observation hands over its list after every change.
            if (dayObserved_ && !changes.isEmpty())
                dayChangeAwaited_ = true;
            if (firstLinesAside_ && !changes.isEmpty())
                firstLinesAside_->stale = true;
            if (doneTally_) {
                for (const ItemChange& change : changes)
                    doneTally_->take(change);
            } else if (tallyAwaits_) {
                tallyAwaits_->append(changes);
                // A first read that never comes leaves the day walked at
                // each change, as it was.
                if (tallyAwaits_->size() > today_model::mostAwaitedChanges)
                    tallyAwaits_.reset();
            }
            // The items past the week are read again at the next redraw.
            if (!changes.isEmpty())
                upcoming_.reset();
            // The first lines answer for the store as it was: from here on
            // the observation of every item follows each change.
            if (dayHeld_ && !changes.isEmpty())
                releaseHeld();
            const bool undated = std::any_of(changes.cbegin(), changes.cend(), [](const ItemChange& change) {
                return (change.before && change.before->undated) || (change.after && change.after->undated);
            });
            if (!undated)
                return;
            readUndated();
            Q_EMIT changed();
        });
        // Nothing of the first frame shows them while the content waits for it.
        if (holdsForFirstFrame())
            undatedDue_ = true;
        else
            readUndated();
        connect(items_, &ItemsModel::pendingChanged, this, &TodayModel::followPending);
        connect(items_, &ItemsModel::storedChanged, this, &TodayModel::changed);
        connect(items_, &ItemsModel::isLoadingChanged, this, &TodayModel::changed);
        connect(items_, &ItemsModel::storedChanged, this, &TodayModel::refreshPrompt);
    }
    if (!timeline_) {
        timeline_ = new TodayTimelineModel(data_->client(), data_->userId(), data_->clock(), calendar_, this);
        timeline_->setLineMoment(now_);
        timeline_->setStoredLookup([data = data_](const QStringList& ids) {
            try {
                return data ? data->store().storedItemIds(ids) : QSet<QString>();
            } catch (const std::exception&) {
                return QSet<QString>();
            }
        });
        connect(timeline_, &TodayTimelineModel::entriesChanged, this, &TodayModel::changed);
        connect(timeline_, &TodayTimelineModel::built, this, [this] {
            // The whole day's rows: the first lines' counts give way to them.
            if (std::exchange(dayBuildAwaited_, false)) {
                unheldLines_.reset();
                Q_EMIT changed();
            }
            releaseSplit();
        });
    }
}

// The content's loads: they run from the moment the models exist until the
// screen goes away.
void TodayModel::startContent()
{
    if (contentRunning_ || !shown_)
        return;
    // The screen's sections wait for the start's first frame (they rise in
    // after it), and so do the reads that fill them: the day's first lines
    // are read aside from the turn after that frame, and the undated rows,
    // the people and the activity come once they are in, just before the
    // sections are built. Without motion the sections are in the first
    // frame, and so are their reads.
    if (holdsForFirstFrame()) {
        if (!std::exchange(contentHeld_, true))
            AfterFirstPaint::next(this, [this] {
                readFirstLinesAside();
                startHeldContent();
            });
        return;
    }
    contentRunning_ = true;
    if (undatedDue_)
        readUndated();
    restartTimeline();
    // Before the start's first paint the day's items wait for it behind the
    // timeline's first lines. Those count the day's completions (or hand
    // their walk to a worker), and a guest's activity takes that count
    // instead of walking them again.
    if (!dayHeld_) {
        firstLinesAside_.reset();
        tasks_->start(itemsTask, [this](TaskGuard guard) { return observeItems(guard); });
    } else {
        readFirstLines();
    }
    // The first lines may have started the people's load for a changed day.
    if (!tasks_->isRunning(peopleTask))
        restartPeople();
    tasks_->start(clockTask, [this](TaskGuard guard) { return tick(guard); });
}

QCoro::Task<> TodayModel::load()
{
    QPointer<TodayModel> self(this);
    const bool fresh = !items_;
    makeModels();
    // A start's list and every item are read once its first frame is up
    // (their pages would take that frame's turns), or at the first change
    // of an item; the list shows its progress meanwhile.
    if (fresh && AfterFirstPaint::isWaiting()) {
        dayHeld_ = true;
        AfterFirstPaint::later(this, [this] { releaseHeld(); });
    } else {
        startList();
    }
    if (fresh)
        Q_EMIT modelsReady();
    startContent();
    co_await loadDailies();
    if (!self || !data_)
        co_return;
    const std::optional<PresenceState> own = co_await orNothing(data_->client().presence());
    if (self && own)
        setPresence(*own);
}

// ---- People, quests, guide ----------------------------------------------------

void TodayModel::restartPeople()
{
    if (!contentRunning_)
        return;
    tasks_->start(peopleTask, [this](TaskGuard guard) { return loadPeople(guard); });
}

QCoro::Task<> TodayModel::loadPeople(std::optional<TaskGuard> guard)
{
    QPointer<TodayModel> self(this);

    const ZazorClient client = data_->client();
    const QDateTime today = calendar_.startOfDay(data_->clock().now());
    // All go out at once; their answers land in a fixed order. A guest's
    // workspace refuses what it has not, and what is shown stays.
    QCoro::Task<std::optional<QList<MemberPresence>>> around = orNothing(client.presenceAround());
    QCoro::Task<std::optional<QList<ActivityEntry>>> activity = orNothing(client.activity(today));
    QCoro::Task<std::optional<QList<FamilyCircle>>> circles = orNothing(client.circles());
    const auto aroundAnswer = co_await std::move(around);
    if (today_model::current(self, guard) && aroundAnswer)
        assign(around_, *aroundAnswer);
    const auto activityAnswer = co_await std::move(activity);
    if (today_model::current(self, guard) && activityAnswer)
        assign(activity_, *activityAnswer);
    const auto circlesAnswer = co_await std::move(circles);
    if (today_model::current(self, guard) && circlesAnswer)
        assign(circles_, *circlesAnswer);
}

QCoro::Task<> TodayModel::loadDailies()
{
    // The guide and the day's quests are the service's: the guest workspace
    // on this computer has neither, so a guest does not ask.
    if (!data_ || data_->isLocal())
        co_return;
    QPointer<TodayModel> self(this);
    const ZazorClient client = data_->client();
    const DailyDay::Current day = DailyDay::current(data_->clock().now(), calendar_);
    QCoro::Task<std::optional<GuideState>> guide = orNothing(client.guide(L10n::locale()));
    QCoro::Task<std::optional<Dailies>> quests = orNothing(client.dailies(day.day, day.offsetMinutes, std::nullopt));
    const auto guideAnswer = co_await std::move(guide);
    if (self && guideAnswer)
        assign(guideState_, guideAnswer);
    const auto questsAnswer = co_await std::move(quests);
    if (self && questsAnswer)
        assign(dailies_, questsAnswer);
}

void TodayModel::followPending()
{
    const bool empty = items_->pending().isEmpty();
    if (empty == pendingWasEmpty_)
        return;
    pendingWasEmpty_ = empty;
    if (empty)
        reloadAfterSync(this);
}

// Not tied to the screen's appearance: what was just synced shows on the
// next appearance too.
QCoro::Task<> TodayModel::reloadAfterSync(QPointer<TodayModel> self)
{
    if (!self)
        co_return;
    co_await self->loadDailies();
    if (self)
        co_await self->loadPeople();
}

QCoro::Task<> TodayModel::refreshList()
{
    QPointer<TodayModel> self(this);
    if (!items_)
        co_return;
    co_await items_->refresh();
    if (!self)
        co_return;
    if (timeline_) {
        co_await timeline_->load(items_->mineOnly() ? std::optional<QString>(data_->userId()) : std::nullopt);
        if (!self)
            co_return;
    }
    co_await loadDailies();
    if (self)
        co_await loadPeople();
}

// ---- Timeline, items, clock ---------------------------------------------------

void TodayModel::restartTimeline()
{
    if (!contentRunning_ || !timeline_)
        return;
    const std::optional<QString> mine
        = items_->mineOnly() ? std::optional<QString>(data_->userId()) : std::nullopt;
    tasks_->start(timelineTask, [timeline = QPointer<TodayTimelineModel>(timeline_), mine](TaskGuard) -> QCoro::Task<> {
        if (timeline)
            co_await timeline->load(mine);
    });
}

QCoro::Task<> TodayModel::observeSpaces(TaskGuard guard)
{
    try {
        auto sequence = data_->store().observeSpaces();
        for (auto it = co_await sequence.begin(); it != sequence.end(); co_await ++it) {
            if (!guard)
                co_return;
            assign(spaces_, *it);
        }
    } catch (const std::exception& error) {
        if (guard && data_)
            data_->setNotice(L10n::Storage::openFailed(StoreFailureText::reason(error)));
    }
}

// Every item of the store: the timeline takes what touches its day, and
// the day's window (with what was done that day) moves on with the next
// list, never at midnight alone.
QCoro::Task<> TodayModel::observeItems(TaskGuard guard)
{
    try {
        observedDay_ = calendar_.date(data_->clock().now());
        doneTally_.reset();
        tallyAwaits_.emplace();
        dayObserved_ = false;
        dayChangeAwaited_ = false;
        auto sequence = data_->store().observeItems(LocalStore::Filter::all());
        for (auto it = co_await sequence.begin(); it != sequence.end(); co_await ++it) {
            if (!guard)
                co_return;
            dayObserved_ = true;
            dayChangeAwaited_ = false;
            decodeHold_.reset();
            applyItems(*it);
            releaseSplit();
        }
    } catch (const std::exception& error) {
        if (guard) {
            dayObserved_ = false;
            dayChangeAwaited_ = false;
            decodeHold_.reset();
            releaseSplit();
        }
        if (guard && data_)
            data_->setNotice(L10n::Storage::openFailed(StoreFailureText::reason(error)));
    }
}

QDateTime TodayModel::allDayMinute() const
{
    return QDateTime(calendar_.date(data_->clock().now()), QTime(23, 59), calendar_.timeZone());
}

TodayLines::Query TodayModel::firstLinesQuery() const
{
    const QDateTime now = data_->clock().now();
    TodayLines::Query query;
    query.viewer = data_->userId();
    if (items_->mineOnly())
        query.assignee = data_->userId();
    query.from = calendar_.startOfDay(now);
    query.to = calendar_.startOfDay(calendar_.date(now).addDays(1)).addMSecs(-1);
    query.allDay = allDayMinute();
    // The minute the screen shows, as the line splits at it.
    query.now = now_;
    query.rows = TodayRules::dueRowsPage;
    return query;
}

// The timeline's first page and the day's completions, without decoding
// the rest of the day: every item is observed once the list is in. A
// busy day's completions are many and nothing the first frame shows: a
// store with a file walks them on a worker, through its reader aside. A
// failed read observes the day at once.
void TodayModel::readFirstLines()
{
    try {
        observedDay_ = calendar_.date(data_->clock().now());
        const std::shared_ptr<SqliteDatabase> aside = data_->store().asideReader();
        TodayLines::Query query = firstLinesQuery();
        query.completions = !aside;
        std::optional<TodayLines::Summary> readAside = takeFirstLinesAside(query);
        TodayLines::Summary first = readAside ? std::move(*readAside) : TodayLines::read(data_->store(), query);
        unheldLines_ = std::pair{first.ahead, first.past};
        dayBuildAwaited_ = false;
        // The first lines are a page of the day: the store may hold items
        // beyond them.
        const bool anyTasks = !first.items.isEmpty() || data_->store().hasItems();
        if (aside) {
            completionsPending_ = true;
            const auto walk = [this, aside, from = query.from, to = query.to] {
                if (completionsPending_ && !tasks_->isRunning(completionsTask))
                    tasks_->start(completionsTask, [this, aside, from, to](TaskGuard guard) {
                        return readCompletionsAside(guard, aside, from, to);
                    });
            };
            // A start's walk waits for its first frame: on few cores the
            // worker would take the window's thread's time away from it.
            if (AfterFirstPaint::isWaiting())
                AfterFirstPaint::later(this, walk);
            else
                walk();
            applyDay(first.items, std::nullopt, anyTasks);
        } else {
            applyDay(first.items, TodayRules::DoneToday::of(std::move(first.completedSpaces), first.completedIds),
                     anyTasks);
        }
    } catch (const std::exception&) {
        unheldLines_.reset();
        completionsPending_ = false;
        tasks_->start(itemsTask, [this](TaskGuard guard) { return observeItems(guard); });
    }
}

// On the turn after the first frame. The first lines read aside are
// waited for on the event loop, not by holding the window's thread: with
// every core taken by other work, the worker below that thread may need
// milliseconds more, and the window would answer nothing meanwhile.
void TodayModel::startHeldContent()
{
    if (firstLinesAside_ && !firstLinesAside_->read.isFinished()) {
        auto* watcher = new QFutureWatcher<std::optional<TodayLines::Summary>>(this);
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
            watcher->deleteLater();
            startHeldContent();
        });
        watcher->setFuture(firstLinesAside_->read);
        return;
    }
    contentHeld_ = false;
    startContent();
}

// The read takes the window's thread milliseconds on a busy day, on the
// turn right after the first frame, when the window is to answer the user:
// a worker reads them from that turn on. Not while the frame is built and
// drawn: on two cores the worker would take turns from the window's thread
// and from the fonts it waits for. The store's writes the start held come
// a turn later, so the read mostly answers for the store as it finds it.
void TodayModel::readFirstLinesAside()
{
    firstLinesAside_.reset();
    if (!dayHeld_ || !items_)
        return;
    const std::shared_ptr<SqliteDatabase> aside = data_->store().asideReader();
    if (!aside)
        return;
    TodayLines::Query query = firstLinesQuery();
    query.completions = false;
    // Below the window's thread, which answers the user meanwhile.
    firstLinesAside_ = FirstLinesAside{query, QtConcurrent::run(WorkerThreads::background(), [aside, query] {
                                           WorkerThreads::yieldToWindow();
                                           return today_model::readFirstLinesOn(aside, query);
                                       })};
}

std::optional<TodayLines::Summary> TodayModel::takeFirstLinesAside(const TodayLines::Query& query)
{
    std::optional<FirstLinesAside> held = std::exchange(firstLinesAside_, std::nullopt);
    if (!held || held->stale || held->query != query)
        return std::nullopt;
    return held->read.takeResult();
}

QCoro::Task<> TodayModel::readCompletionsAside(TaskGuard guard, std::shared_ptr<SqliteDatabase> reader,
                                               QDateTime from, QDateTime to)
{
    // A function and its arguments, not a lambda capturing the parameters:
    // with g++ 12 such a lambda in a coroutine was seen to copy a reader
    // already gone.
    std::optional<TodayLines::Completions> done
        = co_await QtConcurrent::run(WorkerThreads::background(), &today_model::readCompletionsOn, std::move(reader),
                                    from, to);
    if (!guard || !data_)
        co_return;
    completionsPending_ = false;
    try {
        // Read again on the window's own connection.
        if (!done)
            done = TodayLines::readCompletions(data_->store().database(), from, to);
    } catch (const std::exception&) {
        // The observation of every item brings them.
        co_return;
    }
    // Nobody has seen what was done today yet: the people's load is not
    // asked again for it.
    assign(completedTodaySpaces_, done->spaces);
}

bool TodayModel::holdsForFirstFrame() const
{
    return AfterFirstPaint::isWaiting() && !Motion::reduceMotion();
}

const UndatedItems::Summary& TodayModel::undated() const
{
    // Asked for before the content starts (a world card beside the column
    // in the first frame): read then.
    if (undatedDue_)
        readUndated();
    return undated_;
}

void TodayModel::readUndated() const
{
    if (!items_ || !data_)
        return;
    undatedDue_ = false;
    UndatedItems::Query query;
    query.userId = data_->userId();
    if (items_->mineOnly())
        query.assignee = data_->userId();
    query.spaceId = islandFilter_;
    query.newest = TodayRules::unscheduledRows;
    query.createdSince = GuestMomentRules::familyWindowStart(data_->clock().now());
    query.createdZone = calendar_.timeZone();
    try {
        undated_ = UndatedItems::read(data_->store(), query);
    } catch (const std::exception& error) {
        data_->setNotice(L10n::Storage::openFailed(StoreFailureText::reason(error)));
    }
}

void TodayModel::applyItems(const QList<Item>& items)
{
    const QDateTime now = data_->clock().now();
    // Every item tells what was done today: a read aside still under way
    // (or still waiting for the first frame) is not needed.
    if (std::exchange(completionsPending_, false))
        tasks_->cancel(completionsTask);
    applyDay(items, doneOn(items, now), !items.isEmpty());
    // The first lines' counts stand until the day's own rows are in: at
    // once, or when the timeline's build of a long day is.
    if (timeline_ && timeline_->isBuilding()) {
        dayBuildAwaited_ = unheldLines_.has_value();
    } else if (unheldLines_) {
        unheldLines_.reset();
        Q_EMIT changed();
    }
}

// A busy day's rows are walked once for what was done that day; each check
// after that changes the tally by its own row.
TodayRules::DoneToday TodayModel::doneOn(const QList<Item>& items, const QDateTime& now)
{
    const QDateTime from = calendar_.startOfDay(now);
    if (!doneTally_ && tallyAwaits_ && calendar_.date(now) == observedDay_) {
        doneTally_.emplace(from, calendar_.startOfDay(observedDay_.addDays(1)));
        doneTally_->take(items);
        for (const ItemChange& change : std::as_const(*tallyAwaits_))
            doneTally_->take(change);
        tallyAwaits_.reset();
    }
    if (doneTally_ && doneTally_->from() == from.toMSecsSinceEpoch())
        return doneTally_->done();
    // A new day: this list is walked for it, and the next one starts its
    // tally, with the changes that come in between.
    if (calendar_.date(now) != observedDay_) {
        observedDay_ = calendar_.date(now);
        doneTally_.reset();
        tallyAwaits_.emplace();
    }
    return TodayRules::doneToday(items, now, calendar_);
}

void TodayModel::applyDay(const QList<Item>& items, std::optional<TodayRules::DoneToday> done, bool anyTasks)
{
    assign(hasAnyTasks_, anyTasks);
    if (timeline_)
        timeline_->setLocal(items);
    // The activity is the service's: a completion shows there once it has
    // been sent, and the reload after the pending changes drain reads it
    // then.
    if (done)
        assign(completedTodaySpaces_, done->spaces);
    refreshPrompt();
}

QCoro::Task<> TodayModel::tick(TaskGuard guard)
{
    QDate day = calendar_.date(now_);
    while (guard) {
        try {
            co_await data_->clock().sleep(60s);
        } catch (const Clock::Stopped&) {
            co_return;
        }
        if (!guard)
            co_return;
        assign(now_, data_->clock().now());
        if (timeline_)
            timeline_->setLineMoment(now_);
        // Once the screen has redrawn for the new minute, what that freed
        // goes back to the system: the turn is most of what an idle
        // program does.
        QTimer::singleShot(today_model::afterTurnMs, this, [] { HeapRelease::freePages(); });
        // The items stay as they are until the store next changes; the
        // unscheduled rows' count of recent days moves with the date.
        if (calendar_.date(now_) != day) {
            day = calendar_.date(now_);
            readUndated();
        }
    }
}

// ---- Analytics consent --------------------------------------------------------

void TodayModel::setAnalyticsPromptReady(bool ready)
{
    promptReady_ = ready;
    refreshPrompt();
}

bool TodayModel::promptDue() const
{
    const AppPreferences* preferences = data_->preferences();
    return promptReady_ && items_ && !data_->router().talkFromToday() && preferences
        && !preferences->analyticsChoice() && !awaitsFirstItem();
}

// The prompt waits for its condition to hold one uninterrupted second.
void TodayModel::refreshPrompt()
{
    if (!shown_ || !data_)
        return;
    const bool due = promptDue();
    if (promptDue_ == due)
        return;
    promptDue_ = due;
    tasks_->start(promptTask, [this](TaskGuard guard) { return prompt(guard); });
}

QCoro::Task<> TodayModel::prompt(TaskGuard guard)
{
    if (!promptDue())
        co_return;
    try {
        co_await data_->clock().sleep(1s);
    } catch (const Clock::Stopped&) {
        co_return;
    }
    if (guard && promptDue())
        assign(showsAnalyticsChoice_, true);
}

// ---- Navigation ---------------------------------------------------------------

void TodayModel::openRoute(const Route& route)
{
    AppRouter& router = data_->router();
    QList<Route> path = router.path(AppTab::today);
    path.append(route);
    router.setPath(AppTab::today, path);
}

void TodayModel::openCalendar() { data_->router().setTab(AppTab::calendar); }
void TodayModel::showSettings() { data_->router().setShowsSettings(true); }
void TodayModel::showSearch() { data_->router().setShowsSearch(true); }

// ---- Circle and island sheets -------------------------------------------------

void TodayModel::circleChanged(const FamilyCircle& circle)
{
    const auto at = std::find_if(circles_.begin(), circles_.end(), [&](const FamilyCircle& c) { return c.id == circle.id; });
    if (at != circles_.end())
        *at = circle;
    saveCirclesCache();
    if (data_)
        data_->raise(AppData::Revision::circles);
    Q_EMIT changed();
}

void TodayModel::circleGone(const FamilyCircle& circle)
{
    circles_.removeIf([&](const FamilyCircle& kept) { return kept.id == circle.id; });
    spaces_.removeIf([&](const Space& space) {
        return space.owner.kind == QLatin1String("circle") && space.owner.id == circle.id;
    });
    // The unscheduled count followed the island filter: with it gone it
    // counts every island again.
    if (std::exchange(islandFilter_, std::nullopt))
        readUndated();
    worldIndex_ = 0;
    worldOverview_ = true;
    if (data_) {
        try {
            data_->store().saveSpaces(spaces_);
        } catch (const std::exception&) {
            // The screen already shows the list without them; the next
            // sync writes the service's.
        }
    }
    saveCirclesCache();
    if (data_)
        data_->raise(AppData::Revision::circles);
    Q_EMIT changed();
}

void TodayModel::updateSpace(const Space& space)
{
    const auto at = std::find_if(spaces_.begin(), spaces_.end(), [&](const Space& s) { return s.id == space.id; });
    if (at == spaces_.end() || *at == space)
        return;
    *at = space;
    Q_EMIT changed();
}

void TodayModel::saveCirclesCache()
{
    if (!data_)
        return;
    try {
        SpacesCache::save(data_->store(), circles_);
    } catch (const std::exception&) {
        // The next change writes the whole list again.
    }
}
