/*
 * Turns the user's choices of circle, people, length and part into lists of free windows, and
 * keeps the marks for a poll. The lists are not stored: each getter computes them again from the
 * choices and the busy model's current answer, so a setter only changes its field and emits
 * changed. start creates the busy model and begins a reload loop, and stop ends the loop but keeps
 * the choices and the last answer. Before start there is no busy model and the window lists are
 * empty.
 */
#include "DozudOru/calendar/busy/FindTimeModel.h"

#include "DozudOru/calendar/busy/BusyCircle.h"
#include "ZazorKit/session/Session.h"
#include "design-system/ui/KeyedTasks.h"
#include "platform/clock/Clock.h"

#include <QtCore/QTimeZone>

using CircleBusyMath::Span;

// The circles and spaces are the model's own lists, with no setter to renew them later.
FindTimeModel::FindTimeModel(Session& session, Clock& clock, QList<FamilyCircle> circles, QList<Space> spaces,
                             std::optional<QString> initialCircleId, QObject* parent)
    : QObject(parent), session_(&session), clock_(clock), circles_(std::move(circles)), spaces_(std::move(spaces)),
      initialCircleId_(std::move(initialCircleId)), from_(clock.now()), tasks_(new KeyedTasks(this))
{
}

QList<FamilyCircle> FindTimeModel::shareableCircles() const
{
    QList<FamilyCircle> result;
    for (const auto& circle : circles_) {
        if (BusyCircle::isShared(circle))
            result.append(circle);
    }
    return result;
}

std::optional<FamilyCircle> FindTimeModel::currentCircle() const
{
    const auto shareable = shareableCircles();
    // Without a choice, or with an id that is not among the shareable circles, the first shareable
    // circle is used.
    for (const auto& circle : shareable) {
        if (circleId_ && circle.id == *circleId_)
            return circle;
    }
    if (shareable.isEmpty())
        return std::nullopt;
    return shareable.first();
}

std::optional<QString> FindTimeModel::me() const
{
    if (!session_ || !session_->user())
        return std::nullopt;
    return session_->user()->id;
}

QList<FamilyCircleMember> FindTimeModel::others() const
{
    const auto circle = currentCircle();
    return circle ? BusyCircle::membersSharingBusy(*circle, me()) : QList<FamilyCircleMember>();
}

QList<FamilyCircleMember> FindTimeModel::notSharing() const
{
    const auto circle = currentCircle();
    return circle ? BusyCircle::membersNotSharingBusy(*circle, me()) : QList<FamilyCircleMember>();
}

QStringList FindTimeModel::neededIds() const
{
    // off_ records who was switched off, so members are needed by default and a new circle starts
    // with everyone included.
    QStringList ids;
    for (const auto& member : others()) {
        if (!off_.contains(member.userId))
            ids.append(member.userId);
    }
    return ids;
}

QList<Span> FindTimeModel::windows() const
{
    if (!busy_)
        return {};
    return busy_->windows(neededIds(), from_, days, minutes_, part_);
}

std::optional<Span> FindTimeModel::best() const
{
    return CircleBusyMath::best(windows(), QTimeZone::systemTimeZone());
}

QList<Span> FindTimeModel::shownWindows() const
{
    QList<Span> shown;
    // The best window moves to the front and is skipped in the loop, so it is not listed twice.
    // With nine windows and the third one best, the rows are 3, 1, 2, 4, 5, 6.
    const auto top = best();
    if (top)
        shown.append(*top);
    for (const Span& window : windows()) {
        if (!top || window != *top)
            shown.append(window);
    }
    return shown.mid(0, maxRows);
}

QString FindTimeModel::pollKey(const Span& window) const
{
    const auto circle = currentCircle();
    // The end is not part of the key, so a window keeps its mark when only its end moves, as after
    // a change of length. A window with another start counts as unmarked.
    return (circle ? circle->id : QString()) + QLatin1Char(':') + BusyTimesModel::keyPart(window.start);
}

QList<Span> FindTimeModel::chosenWindows() const
{
    QList<Span> chosen;
    // Marks are matched against the windows listed now. The key of a window that has gone stays in
    // forPoll_ and counts again if the window comes back.
    for (const Span& window : windows()) {
        if (forPoll_.contains(pollKey(window)))
            chosen.append(window);
    }
    return chosen;
}

QList<Span> FindTimeModel::pollWindows() const
{
    QList<Span> result;
    // A window 14:00–18:00 at 60 minutes goes into the poll as 14:00–15:00.
    for (const Span& window : chosenWindows().mid(0, maxPollWindows))
        result.append({window.start, window.start.addSecs(qint64(minutes_) * 60)});
    return result;
}

bool FindTimeModel::hasCircleIsland() const
{
    const auto circle = currentCircle();
    if (!circle)
        return false;
    return std::any_of(spaces_.cbegin(), spaces_.cend(), [&](const Space& space) {
        return space.owner.kind == QLatin1String("circle") && space.owner.id == circle->id;
    });
}

bool FindTimeModel::canInvite() const
{
    // The user takes one of the ten places, which leaves nine for the others.
    return neededIds().size() <= maxPeople - 1 && hasCircleIsland();
}

bool FindTimeModel::canPoll() const
{
    // A poll needs at least two windows to choose between.
    return pollWindows().size() >= 2 && hasCircleIsland();
}

bool FindTimeModel::isMarked(const Span& window) const
{
    return forPoll_.contains(pollKey(window));
}

bool FindTimeModel::canMark(const Span& window) const
{
    // With eight windows chosen no other can be marked, but a marked one still passes, so it can
    // be unmarked.
    return isMarked(window) || pollWindows().size() < maxPollWindows;
}

void FindTimeModel::chooseCircle(const QString& circleId)
{
    circleId_ = circleId;
    // Switched-off people and marks belong to the circle being left. They are cleared before
    // changed goes out, so that listeners do not see them with the new circle.
    off_.clear();
    forPoll_.clear();
    restartLoading();
    Q_EMIT changed();
}

void FindTimeModel::setNeeded(const QString& userId, bool needed)
{
    if (needed)
        off_.remove(userId);
    else
        off_.insert(userId);
    Q_EMIT changed();
}

void FindTimeModel::setMinutes(int minutes)
{
    minutes_ = minutes;
    Q_EMIT changed();
}

void FindTimeModel::setPart(CircleBusyMath::Part part)
{
    part_ = part;
    Q_EMIT changed();
}

void FindTimeModel::toggleMark(const Span& window)
{
    const QString key = pollKey(window);
    // remove reports whether the key was there, so unmarking is done by the test itself and the
    // limit applies only to a new mark. A refused mark changes nothing and emits nothing.
    if (!forPoll_.remove(key)) {
        if (!canMark(window))
            return;
        forPoll_.insert(key);
    }
    Q_EMIT changed();
}

FindTimeModel::Pick FindTimeModel::pick(const Span& window) const
{
    QStringList ids;
    if (const auto mine = me())
        ids.append(*mine);
    ids.append(neededIds());
    const auto circle = currentCircle();
    // The end comes from the chosen length, not from the window, which may be longer.
    return {window.start, window.start.addSecs(qint64(minutes_) * 60), circle ? circle->id : QString(), ids};
}

void FindTimeModel::start()
{
    started_ = true;
    // The busy model is made once and reused by later starts, so its last answer is still there to
    // show. With the session gone it stays null and nothing loads.
    if (!busy_ && session_) {
        busy_ = new CircleBusyModel(session_->client(), clock_, this);
        // Passes the busy model's news on as this model's own, so listeners need only one signal.
        connect(busy_, &BusyTimesModel::changed, this, &FindTimeModel::changed);
    }
    // The initial circle applies only while none has been chosen, so stopping and starting again
    // keeps the user's choice.
    if (!circleId_)
        circleId_ = initialCircleId_;
    restartLoading();
}

void FindTimeModel::stop()
{
    // With this cleared, a chooseCircle after stop changes the circle without starting a new loop.
    started_ = false;
    tasks_->cancelAll();
}

// One loop per current circle: the model's freshness rules decide whether
// the service is really asked each minute.
void FindTimeModel::restartLoading()
{
    if (!started_ || !busy_)
        return;
    const auto circle = currentCircle();
    if (!circle) {
        tasks_->cancelAll();
        return;
    }
    // Set once per restart, not on each turn, so every reload of this loop asks for the same seven
    // days and windows() searches from the same moment.
    from_ = clock_.now();
    tasks_->start(QStringLiteral("load"), [this, id = circle->id](TaskGuard guard) -> QCoro::Task<> {
        const QDateTime from = from_;
        while (guard) {
            co_await busy_->load(id, from, from.addDays(days));
            // The guard is tested after each suspension before a member is used: here after the
            // load, and in the loop condition after the sleep.
            if (!guard)
                co_return;
            co_await clock_.sleep(reloadEvery);
        }
    });
}
