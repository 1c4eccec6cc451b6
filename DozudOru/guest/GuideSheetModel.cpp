/*
 * Keeps the guide state and the quests as two optional records, replaced whole by each successful
 * answer of the service and never edited in place. load() asks for both; take(), claimStory() and
 * claimDaily() first publish the id in `busy_`, then wait for an answer carrying the new record.
 * Success goes through handOver(), which passes both records to the callback and then emits
 * changed(); failure goes through failed(), which leaves the records as they were. The lists and
 * the greeting are computed from the records on every call.
 */
#include "DozudOru/guest/GuideSheetModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/sheets/DailiesSheet.h"
#include "ZazorKit/calendar/DailyDay.h"
#include "ZazorKit/tasks/Guide.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Guide.h"
#include "platform/clock/Clock.h"

#include <QtCore/QPointer>

#include <algorithm>

namespace guide_sheet_model {

// Turns a request that throws into an empty optional, so callers test one value instead of
// catching. The task is taken by value and so lives in this coroutine's frame while it waits. Only
// std::exception and its subclasses are caught; anything else passes on to the awaiting caller.
template <class T> QCoro::Task<std::optional<T>> orNothing(QCoro::Task<T> request)
{
    try {
        co_return co_await std::move(request);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

// Sort key for personalDailies(), lowest first. `claimed` is tested before `done`, so a quest with
// both flags set gets 2, not 0.
int rank(const Daily& daily)
{
    if (daily.claimed)
        return 2;
    return daily.done ? 0 : 1;
}

}  // namespace guide_sheet_model

GuideSheetModel::GuideSheetModel(AppData& data, std::optional<GuideState> state, std::optional<Dailies> dailies,
                                 Changed onChanged, QObject* parent)
    : QObject(parent), data_(data), state_(std::move(state)), dailies_(std::move(dailies)),
      onChanged_(std::move(onChanged))
{
}

bool GuideSheetModel::isGuest() const
{
    return data_.isLocal();
}

void GuideSheetModel::setShowsDone(bool shows)
{
    if (shows == showsDone_)
        return;
    showsDone_ = shows;
    Q_EMIT changed();
}

// A missing state gives an empty list, the same as a state without stories.
QList<GuideStory> GuideSheetModel::openStories(const std::optional<GuideState>& state)
{
    QList<GuideStory> stories;
    for (const GuideStory& story : state ? state->stories : QList<GuideStory>()) {
        if (story.status != GuideStory::Status::done)
            stories.append(story);
    }
    return stories;
}

QList<GuideStory> GuideSheetModel::doneStories(const std::optional<GuideState>& state)
{
    QList<GuideStory> stories;
    for (const GuideStory& story : state ? state->stories : QList<GuideStory>()) {
        if (story.status == GuideStory::Status::done)
            stories.append(story);
    }
    return stories;
}

QList<Daily> GuideSheetModel::personalDailies(const std::optional<Dailies>& dailies)
{
    QList<Daily> personal;
    for (const Daily& daily : dailies ? dailies->items : QList<Daily>()) {
        if (daily.scope == QLatin1String("personal"))
            personal.append(daily);
    }
    // The sort must be stable to keep the service's order within a rank. For example, A claimed, B
    // unfinished, C done and D unfinished have ranks 2, 1, 0, 1 and come out as C, B, D, A.
    std::stable_sort(personal.begin(), personal.end(), [](const Daily& a, const Daily& b) {
        return guide_sheet_model::rank(a) < guide_sheet_model::rank(b);
    });
    return personal;
}

QString GuideSheetModel::shownTitle(const Daily& daily)
{
    return daily.displayTitle(L10n::locale(), DailiesSheet::builtInTitle(daily.id));
}

QList<GuideStory> GuideSheetModel::openStories() const
{
    return openStories(state_);
}

QList<GuideStory> GuideSheetModel::doneStories() const
{
    return doneStories(state_);
}

QList<Daily> GuideSheetModel::personalDailies() const
{
    return personalDailies(dailies_);
}

QString GuideSheetModel::greeting() const
{
    const QList<GuideStory> stories = state_ ? state_->stories : QList<GuideStory>();
    return Guide::allDone(stories, personalDailies()) ? L10n::Guide::greetingDone() : L10n::Guide::greeting();
}

// The callback runs before the signal, so whoever holds the records already has the new ones when
// listeners of changed() redraw. It is optional, and calling an empty std::function would throw.
void GuideSheetModel::handOver()
{
    if (onChanged_)
        onChanged_(state_, dailies_);
    Q_EMIT changed();
}

// The notice is set before settle() emits, so one changed() shows both the failure and the freed
// row. The callback is not run, since neither record has changed.
void GuideSheetModel::failed()
{
    notice_ = L10n::Guide::failed();
    settle();
}

// The actions have no guard against each other: `busy` names the row of the
// last one started, and whichever finishes first clears it.
void GuideSheetModel::settle()
{
    busy_.reset();
    Q_EMIT changed();
}

// A second call while one is running returns at once, as does a guest's, without a signal.
QCoro::Task<> GuideSheetModel::load()
{
    if (loading_ || isGuest())
        co_return;
    loading_ = true;
    Q_EMIT changed();
    // The model may be destroyed while the coroutine is suspended. After the waits no member may
    // be touched until `self` has been checked.
    const QPointer<GuideSheetModel> self(this);
    const ZazorClient client = data_.client();
    const DailyDay::Current day = DailyDay::current(data_.clock().now(), Calendar::current());
    // Both requests go at once; a failed one counts as no answer.
    QCoro::Task<std::optional<GuideState>> guide = guide_sheet_model::orNothing(client.guide(L10n::locale()));
    // This request is created before the first co_await; awaiting `guide` above this line would
    // make the two run one after the other.
    QCoro::Task<std::optional<Dailies>> quests =
        guide_sheet_model::orNothing(client.dailies(day.day, day.offsetMinutes, std::nullopt));
    const std::optional<GuideState> guideAnswer = co_await std::move(guide);
    const std::optional<Dailies> questsAnswer = co_await std::move(quests);
    if (!self)
        co_return;
    if (guideAnswer)
        state_ = guideAnswer;
    if (questsAnswer)
        dailies_ = questsAnswer;
    // Either failure sets the flag, yet the other answer is kept. If the guide arrives and the
    // quests fail, `state_` is new, `dailies_` keeps its earlier value and both are handed over.
    loadFailed_ = !guideAnswer || !questsAnswer;
    loading_ = false;
    handOver();
}

// The story is taken by value because the coroutine may outlive the caller's copy, for instance
// when changed() makes a view rebuild its rows.
QCoro::Task<> GuideSheetModel::take(GuideStory story)
{
    busy_ = story.id;
    Q_EMIT changed();
    const QPointer<GuideSheetModel> self(this);
    const std::optional<GuideState> answer =
        co_await guide_sheet_model::orNothing(data_.client().startGuideStory(story.id, L10n::locale()));
    if (!self)
        co_return;
    if (!answer) {
        failed();
        co_return;
    }
    state_ = answer;
    busy_.reset();
    handOver();
}

QCoro::Task<> GuideSheetModel::claimStory(GuideStory story)
{
    busy_ = story.id;
    Q_EMIT changed();
    const QPointer<GuideSheetModel> self(this);
    // `data_` is a plain reference and can't tell whether its object still exists, so a QPointer
    // watches it over the wait; raise() below needs it alive.
    const QPointer<AppData> data(&data_);
    const std::optional<GuideState> answer =
        co_await guide_sheet_model::orNothing(data_.client().claimGuideStory(story.id, L10n::locale()));
    if (!self || !data)
        co_return;
    if (!answer) {
        failed();
        co_return;
    }
    state_ = answer;
    // The amount comes from the story as it was passed in, not from the answer.
    notice_ = L10n::Guide::claimed(QString::number(story.reward));
    data_.raise(AppData::Revision::energy);
    busy_.reset();
    handOver();
}

QCoro::Task<> GuideSheetModel::claimDaily(Daily daily)
{
    busy_ = daily.id;
    Q_EMIT changed();
    const QPointer<GuideSheetModel> self(this);
    const QPointer<AppData> data(&data_);
    // The day of the claim, not of the loaded list: after midnight the new one.
    const DailyDay::Current day = DailyDay::current(data_.clock().now(), Calendar::current());
    const std::optional<Dailies> answer = co_await guide_sheet_model::orNothing(
        data_.client().claimDaily(daily.id, day.day, day.offsetMinutes, std::nullopt));
    if (!self || !data)
        co_return;
    if (!answer) {
        failed();
        co_return;
    }
    dailies_ = answer;
    notice_ = L10n::Guide::claimed(QString::number(daily.reward));
    data_.raise(AppData::Revision::energy);
    // Set before handOver(), so that listeners of changed() already read claimedNow() as true.
    claimedNow_ = true;
    busy_.reset();
    handOver();
}
