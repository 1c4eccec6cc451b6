/*
 * Keeps one list of open goals, open_, and answers lookups, badges and beacons from it without a
 * request. load() replaces the list through setOpen(), and changed() tells the screens to redraw.
 * The methods that create or change a goal send their request first and then await load(), so the
 * list is refilled from the service and not patched with the returned goal. Requests run on a
 * local copy of client_, and a QPointer is checked before members are used after an await, as the
 * model may be gone by then.
 */
#include "DozudOru/goals/GoalsModel.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "ZazorKit/goals/GoalRules.h"
#include "api/client/APIError.h"

#include <QtCore/QPointer>

GoalsModel::GoalsModel(ZazorClient client, bool enabled, QObject* parent)
    : QObject(parent), client_(std::move(client)), enabled_(enabled)
{
}

std::optional<GoalsModel::Goal> GoalsModel::goal(const QString& id) const
{
    for (const Goal& each : open_)
        if (each.id == id)
            return each;
    return std::nullopt;
}

QList<GoalsModel::Goal> GoalsModel::goals(const QString& spaceId) const
{
    return GoalRules::inSpace(open_, spaceId);
}

std::optional<GoalMath::Badge> GoalsModel::badge(const QString& spaceId) const
{
    QList<GoalMath::Goal> entries;
    for (const Goal& goal : open_) {
        if (goal.spaceId != spaceId)
            continue;
        // A goal without progress figures is entered with a default payload instead of being left
        // out, so GoalMath::badge still gets to see it.
        const auto progress = goal.progress.value_or(Goal::ProgressPayload{});
        entries.append({goal.title, goal.status == Goal::StatusPayload::open, int(progress.done), int(progress.total)});
    }
    return GoalMath::badge(entries);
}

std::optional<qint64> GoalsModel::beacon(const QString& spaceId) const
{
    std::optional<qint64> highest;
    for (const Goal& goal : open_) {
        if (goal.spaceId != spaceId)
            continue;
        // A goal without progress figures still lights its beacon.
        const qint64 rating =
            goal.progress ? GoalMath::beaconStage(int(goal.progress->done), int(goal.progress->total)) : 1;
        // The first rating seeds the maximum itself: ratings 1 and 3 give 1, then 3, and no match
        // leaves the result empty rather than 0.
        highest = std::max(highest.value_or(rating), rating);
    }
    return highest;
}

void GoalsModel::setOpen(QList<Goal> goals)
{
    if (goals == open_)
        return;
    open_ = std::move(goals);
    Q_EMIT changed();
}

QCoro::Task<> GoalsModel::load()
{
    if (!enabled_)
        co_return;
    ++loads_;
    QPointer<GoalsModel> self(this);
    const ZazorClient client = client_;
    try {
        QList<Goal> goals = co_await client.goals(false);
        if (!self)
            co_return;
        // Read before both flags are overwritten. A first load that brings no goals equals the
        // empty open_, yet changed() must go out, or a screen would keep showing its loading
        // state.
        const bool flags = !loaded_ || failed_;
        loaded_ = true;
        failed_ = false;
        if (goals != open_)
            setOpen(std::move(goals));
        else if (flags)
            Q_EMIT changed();
    } catch (const std::exception&) {
        if (!self)
            co_return;
        // Only the step from working to failed is signalled; a second failure in a row changes
        // neither the flags nor the list.
        const bool was = failed_;
        failed_ = true;
        if (!was)
            Q_EMIT changed();
    }
}

QCoro::Task<QList<GoalsModel::Goal>> GoalsModel::fetchArchived()
{
    const ZazorClient client = client_;
    co_return co_await client.goals(true);
}

QCoro::Task<GoalsModel::Goal> GoalsModel::fetchGoal(QString id)
{
    QPointer<GoalsModel> self(this);
    const ZazorClient client = client_;
    try {
        co_return co_await client.goal(id);
    } catch (const ZazorClient::APIError& error) {
        // Any other error leaves the list alone. If the id was not in it, kept equals open_ and
        // setOpen() emits nothing.
        if (self && (error.status == 403 || error.status == 404)) {
            QList<Goal> kept;
            for (const Goal& goal : open_)
                if (goal.id != id)
                    kept.append(goal);
            setOpen(std::move(kept));
        }
        throw;
    }
}

QCoro::Task<GoalsModel::Goal> GoalsModel::create(Components::Schemas::CreateGoalBody body)
{
    QPointer<GoalsModel> self(this);
    const ZazorClient client = client_;
    const Goal created = co_await client.createGoal(std::move(body));
    AppAnalytics::track(QStringLiteral("goal:create"), {{QStringLiteral("shared"), created.circleId.has_value()}});
    if (self)
        co_await load();
    co_return created;
}

QCoro::Task<GoalsModel::Goal> GoalsModel::addStep(QString goalId, Components::Schemas::NewGoalStep step)
{
    QPointer<GoalsModel> self(this);
    const ZazorClient client = client_;
    const Goal changed = co_await client.addGoalStep(std::move(goalId), std::move(step));
    if (self)
        co_await load();
    co_return changed;
}

QCoro::Task<GoalsModel::Goal> GoalsModel::update(QString id, Components::Schemas::UpdateGoalBody body)
{
    QPointer<GoalsModel> self(this);
    const ZazorClient client = client_;
    // Copied out before body is moved into the request, since its fields cannot be relied on
    // afterwards.
    const std::optional<Components::Schemas::UpdateGoalBody::StatusPayload> status = body.status;
    const Goal changed = co_await client.updateGoal(std::move(id), std::move(body));
    if (status)
        AppAnalytics::track(QStringLiteral("goal:status"),
                            {{QStringLiteral("status"), Components::Schemas::toRaw(*status)},
                             {QStringLiteral("shared"), changed.circleId.has_value()}});
    if (self)
        co_await load();
    co_return changed;
}
