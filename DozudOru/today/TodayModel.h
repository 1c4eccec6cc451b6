#pragma once

#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/today/TodayBoardLists.h"
#include "DozudOru/today/TodayRules.h"
#include "ZazorKit/calendar/TodayTimeline.h"
#include "ZazorKit/routes/Route.h"
#include "ZazorKit/tasks/Calendar.h"
#include "api/records/ActivityEntry.h"
#include "api/records/Dailies.h"
#include "api/records/FamilyCircle.h"
#include "api/records/GuideState.h"
#include "api/records/Item.h"
#include "api/records/MemberPresence.h"
#include "api/records/PresenceState.h"
#include "api/records/Space.h"
#include "ZazorKit/tasks/DueGroup.h"
#include "design-system/ui/KeyedTasks.h"
#include "store/TodayItems.h"
#include "store/TodayLines.h"
#include "store/UndatedItems.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFuture>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <memory>
#include <optional>
#include <utility>

class AppData;
class SqliteDatabase;
class TodayTimelineModel;

// The state of the Today screen and the loads that fill it while it is
// shown: the spaces and items of the local store, the timeline of the day,
// the people around with today's activity and circles, the day's quests and
// guide, the user's own presence, and a clock that moves on once a minute.
//
// The first appearance makes the everywhere items model and the timeline
// model; both live as long as this model. The content's loads follow two
// revision counters of the application state only: presence (people,
// activity, circles) and calendar (the timeline, with the mine-only switch).
// A failed request keeps what is shown and reports nothing; a failing store
// observation sets the application's notice and stops.
//
// Main thread only; `changed()` follows every change of the state.
class TodayModel : public QObject {
    Q_OBJECT
public:
    explicit TodayModel(AppData& data, Calendar calendar = Calendar::current(), QObject* parent = nullptr);
    ~TodayModel() override;

    // Out of line: readers of this header need not see all of AppData.
    AppData& data() const;
    const Calendar& calendar() const { return calendar_; }
    // None until the first load.
    ItemsModel* items() const { return items_; }
    TodayTimelineModel* timeline() const { return timeline_; }

    const std::optional<Dailies>& dailies() const { return dailies_; }
    // The list the quests sheet hands back after a claim.
    void setDailies(const Dailies& dailies);
    bool showsDailies() const { return showsDailies_; }
    void setShowsDailies(bool shows);
    const std::optional<GuideState>& guideState() const { return guideState_; }
    void setGuideState(const std::optional<GuideState>& state);
    // The guide sheet is open.
    bool showsGuide() const { return showsGuide_; }
    void setShowsGuide(bool shows);
    const PresenceState& presence() const { return presence_; }
    void setPresence(const PresenceState& presence);
    const QList<Space>& spaces() const { return spaces_; }
    const QList<MemberPresence>& around() const { return around_; }
    const QList<ActivityEntry>& activity() const { return activity_; }
    const QSet<QString>& completedTodaySpaces() const { return completedTodaySpaces_; }
    bool hasAnyTasks() const { return hasAnyTasks_; }
    const QList<FamilyCircle>& circles() const { return circles_; }
    const QDateTime& now() const { return now_; }
    const std::optional<QString>& islandFilter() const { return islandFilter_; }
    void setIslandFilter(const std::optional<QString>& spaceId);
    // The world card shows every island at once.
    bool worldOverview() const { return worldOverview_; }
    void setWorldOverview(bool overview);
    // The position in spaces() of the island the world card shows; nothing
    // keeps it in range, so the island itself is currentSpace().
    int worldIndex() const { return worldIndex_; }
    void setWorldIndex(int index);
    std::optional<Space> currentSpace() const;

    bool showsPast() const { return showsPast_; }
    void setShowsPast(bool shows);
    bool showsAllActivity() const { return showsAllActivity_; }
    void setShowsAllActivity(bool shows);
    bool showsStatus() const { return showsStatus_; }
    void setShowsStatus(bool shows);
    bool showsAnalyticsChoice() const { return showsAnalyticsChoice_; }
    const std::optional<MemberPresence>& openedPerson() const { return openedPerson_; }
    void setOpenedPerson(const std::optional<MemberPresence>& person);

    // The user has made no item yet and is guided to a first one.
    bool awaitsFirstItem() const;
    // The rows of the day split at `now`.
    TodayTimeline::Line dayLine() const;

    // The sections are made of the items model's list alone: the list shows
    // its progress while that model loads, and the board's lists are empty
    // meanwhile.
    struct DueRows {
        QList<Item> first;
        qsizetype count = 0;
    };
    // True until the items model has its list.
    bool isLoading() const;
    // Whether the items model holds the whole list, every open item that
    // concerns the user.
    bool listIn() const;
    // The first `rows` of a due section of the list, and how many it holds.
    DueRows dueRows(DueGroup group, const TodayTimeline::Line& line, qsizetype rows);
    // The Today board's lists at this moment, each with its first `rows`
    // items; the due lists are empty while the list loads.
    TodayBoardLists boardLists(const TodayTimeline::Line& line, qsizetype rows);
    // Whether the list holds any item, and any due within the days it looks ahead.
    bool hasListed() const;
    bool hasDueBeforeLimit() const;
    // The ids of the items the list holds that entries of the line stand
    // for, of those rows whose route depends on it (on a space not known).
    QSet<QString> lineItemIds(const TodayTimeline::Line& shown);
    // The unscheduled tasks, read apart from the items model, so that the
    // section of the first frame needs not the whole list: counted within
    // the island filter with the newest few, counted on each island's
    // areas, and the creation times of those made lately (the guest's
    // family card). Read again when one of them changes, the filter or the
    // mine-only switch does.
    const UndatedItems::Summary& undated() const;

    // The screen came on screen or went away: its loads start or stop.
    void appear();
    void disappear();
    bool isShown() const { return shown_; }

    // Whether the window lets the analytics consent be asked now. A question
    // already up stays until the user chooses.
    void setAnalyticsPromptReady(bool ready);

    QCoro::Task<> load();
    // Applies nothing once `guard` (when given) has died.
    QCoro::Task<> loadPeople(std::optional<TaskGuard> guard = std::nullopt);
    QCoro::Task<> loadDailies();
    // Pull to refresh: a sync, the timeline, quests and guide, then people.
    QCoro::Task<> refreshList();

    // What the circle sheet hands back: a changed circle replaces its copy;
    // a circle left or disbanded takes its islands off the screen and out
    // of the store, and the world back to every island. Both keep the
    // circles in the store's cache and raise the circles revision.
    void circleChanged(const FamilyCircle& circle);
    void circleGone(const FamilyCircle& circle);
    // A space a sheet saved (the island editor, the house) replaces its copy
    // at once; one not shown changes nothing.
    void updateSpace(const Space& space);

    // Navigation from the screen.
    void openRoute(const Route& route);
    void openCalendar();
    void showSettings();
    void showSearch();

Q_SIGNALS:
    void changed();
    // The items model and the timeline model exist.
    void modelsReady();

private:
    template <class T> void assign(T& member, const T& value)
    {
        if (member == value)
            return;
        member = value;
        Q_EMIT changed();
    }
    void makeModels();
    // Starts the items model's observation of the whole list.
    void startList();
    // Lets the list and the read of every item go once the start's first
    // frame is up.
    void releaseHeld();
    TodayItems::Query firstRowsQuery(const QStringList& excluded, qsizetype rows) const;
    // The items due beyond the list's look ahead, read from the store
    // whether the whole list is in or not.
    const TodayItems::Section& upcoming(qsizetype rows);
    void startContent();
    void restartPeople();
    void restartTimeline();
    void applyItems(const QList<Item>& items);
    // Without `done` what was done today stays as it is.
    void applyDay(const QList<Item>& items, std::optional<TodayRules::DoneToday> done, bool anyTasks);
    TodayRules::DoneToday doneOn(const QList<Item>& items, const QDateTime& now);
    // Before the first paint: the timeline's first lines instead of the day.
    void readFirstLines();
    TodayLines::Query firstLinesQuery() const;
    // Whether the content's reads wait for the start's first frame.
    bool holdsForFirstFrame() const;
    // From the turn after the start's first frame, its first lines are read
    // through the store's reader aside, on a worker.
    void startHeldContent();
    void readFirstLinesAside();
    // That read's lines, when they answer `query` for the store as it is
    // (waiting for the rest of the read); none otherwise.
    std::optional<TodayLines::Summary> takeFirstLinesAside(const TodayLines::Query& query);
    // The day's completions from `from` to `to`, read on a worker.
    QCoro::Task<> readCompletionsAside(TaskGuard guard, std::shared_ptr<SqliteDatabase> reader, QDateTime from,
                                       QDateTime to);
    // The first second of today's 23:59, whose rows stand for the whole day.
    QDateTime allDayMinute() const;
    void readUndated() const;
    void followPending();
    void refreshPrompt();
    void saveCirclesCache();
    bool promptDue() const;
    QCoro::Task<> observeSpaces(TaskGuard guard);
    QCoro::Task<> observeItems(TaskGuard guard);
    QCoro::Task<> tick(TaskGuard guard);
    QCoro::Task<> prompt(TaskGuard guard);
    static QCoro::Task<> reloadAfterSync(QPointer<TodayModel> self);

    QPointer<AppData> data_;
    Calendar calendar_;
    KeyedTasks* tasks_;
    ItemsModel* items_ = nullptr;
    TodayTimelineModel* timeline_ = nullptr;
    std::optional<Dailies> dailies_;
    bool showsDailies_ = false;
    std::optional<GuideState> guideState_;
    bool showsGuide_ = false;
    PresenceState presence_;
    QList<Space> spaces_;
    QList<MemberPresence> around_;
    QList<ActivityEntry> activity_;
    // The first lines' completions are being read aside.
    bool completionsPending_ = false;
    QSet<QString> completedTodaySpaces_;
    // The day the tally of what was done counts.
    QDate observedDay_;
    // What was completed on the observed day, kept from the store's changes
    // once its first rows are in. Changes that arrive while those rows are
    // read are buffered and applied right after them.
    std::optional<TodayRules::DoneTally> doneTally_;
    std::optional<ItemChanges> tallyAwaits_;
    bool hasAnyTasks_ = false;
    mutable UndatedItems::Summary undated_;
    // Not read yet: the content waits for the first frame.
    mutable bool undatedDue_ = false;
    // The upcoming items as last read, and the question they answer; read
    // again after every change of the store's items.
    std::optional<std::pair<TodayItems::Query, TodayItems::Section>> upcoming_;
    bool listStarted_ = false;
    // Keeps the list's decoded rows for the observation of every item.
    std::shared_ptr<void> decodeHold_;
    // The list and the read of every item wait for the start's first paint.
    bool dayHeld_ = false;
    // The timeline's rows counted but not read while only its first lines
    // are in; none once every item is observed.
    std::optional<std::pair<qint64, qint64>> unheldLines_;
    // The day's items are in and the timeline builds their rows: the counts
    // above go when it is done.
    bool dayBuildAwaited_ = false;
    // The day's line as last split, and what it was split from.
    struct LineKey {
        // None before the timeline exists or changes: its entries are empty.
        quint64 revision = 0;
        QDateTime now;
        std::optional<std::pair<qint64, qint64>> unheld;
        bool operator==(const LineKey&) const = default;
    };
    mutable std::optional<std::pair<LineKey, TodayTimeline::Line>> line_;
    // The list's due groups as last split, and what they were split from:
    // the three sections of a redraw, and the redraws after it within the
    // moments the split holds for, share one pass over the list.
    struct DueSplitKey {
        // The list split (by its storage) and its order.
        const Item* list = nullptr;
        qsizetype size = 0;
        ItemsModel::OrderKey order{};
        std::optional<QString> islandFilter;
        // The line's rows on now and next, held so that their storage tells
        // the same line (a copy of the day's line shares it) without a set
        // of a long day's ids made for every section.
        QList<TodayTimeline::Entry> now;
        QList<TodayTimeline::Entry> next;
        QSet<QString> favoriteSpaces;
        bool operator==(const DueSplitKey& other) const;
    };
    // The split with the list it points into.
    struct HeldSplit {
        DueSplitKey key;
        TodayRules::DueSplit split;
        QList<Item> list;
    };
    std::optional<HeldSplit> dueSplit_;
    // A long list's next split is made on a worker, the last one shown meanwhile.
    bool splitting_ = false;
    // The items' observation has handed over its list, and a change of the
    // store since then has not reached it yet.
    bool dayObserved_ = false;
    bool dayChangeAwaited_ = false;
    // Since when a split has waited for the day's rows (awaitsDay()).
    QElapsedTimer splitWaits_;
    // The day's rows a change brings are on their way (their list or their
    // line), for a little while at most.
    bool awaitsDay() const;
    void releaseSplit();
    static constexpr qsizetype splitAsideFrom = 3000;
    // The split for the line. A long list's splits after the first are made
    // on a worker, the last one standing in meanwhile; with `waits` the
    // first one too, and none stands in.
    const TodayRules::DueSplit* dueSplit(const TodayTimeline::Line& line, bool waits);
    void splitAside(DueSplitKey key, const TodayTimeline::Line& line, const QDateTime& now);
    void holdSplit(HeldSplit split);
    // The items the line's rows now and next stand for.
    QSet<QString> aheadItemIds(const TodayTimeline::Line& line) const;
    QList<FamilyCircle> circles_;
    QDateTime now_;
    std::optional<QString> islandFilter_;
    bool worldOverview_ = false;
    int worldIndex_ = 0;
    bool showsPast_ = false;
    bool showsAllActivity_ = false;
    bool showsStatus_ = false;
    bool showsAnalyticsChoice_ = false;
    std::optional<MemberPresence> openedPerson_;
    bool shown_ = false;
    bool contentRunning_ = false;
    // The content's loads wait for the start's first frame.
    bool contentHeld_ = false;
    // The first lines read aside meanwhile, and what they answer; stale
    // once an item changed after the read began.
    struct FirstLinesAside {
        TodayLines::Query query;
        QFuture<std::optional<TodayLines::Summary>> read;
        bool stale = false;
    };
    std::optional<FirstLinesAside> firstLinesAside_;
    bool promptReady_ = false;
    std::optional<bool> promptDue_;
    bool pendingWasEmpty_ = true;
};
