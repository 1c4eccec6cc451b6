/*
 * Covers habits with their daily marks, goals with their steps, and the actions of the AI module.
 * Bodies and answers are mostly schema types handed straight to makeRequest, so the JSON members
 * are settled by those types and not here. The methods add the address, the query and, for a habit
 * mark, the offset from UTC.
 */
#include "api/client/ZazorClient.h"

#include "api/items/UtcOffset.h"
#include "api/schema/Schemas/AiModuleAction.h"
#include "api/schema/Schemas/AiModuleApplied.h"
#include "api/schema/Schemas/CreateGoalBody.h"
#include "api/schema/Schemas/CreateHabitBody.h"
#include "api/schema/Schemas/Goal.h"
#include "api/schema/Schemas/GoalList.h"
#include "api/schema/Schemas/Habit.h"
#include "api/schema/Schemas/HabitMarkValue.h"
#include "api/schema/Schemas/HabitsPage.h"
#include "api/schema/Schemas/MarkHabitBody.h"
#include "api/schema/Schemas/MarkHabitResponse.h"
#include "api/schema/Schemas/NewGoalStep.h"
#include "api/schema/Schemas/UnmarkHabitResponse.h"
#include "api/schema/Schemas/UpdateGoalBody.h"
#include "api/schema/Schemas/UpdateHabitBody.h"

#include <QtCore/QTimeZone>

namespace zazor_client_habits {

// markHabit and unmarkHabit both go through here, so that a mark is removed at the very address
// where it was put: habit "h1" and date "d1" give api/v1/habits/h1/marks/d1. The date text is used
// as the caller wrote it, with no check.
ZazorClient::Path mark(const QString& habitId, const QString& date)
{
    return ZazorClient::Path("api/v1/habits") / habitId / "marks" / date;
}

}  // namespace zazor_client_habits

QCoro::Task<Components::Schemas::AiModuleApplied>
ZazorClient::applyModuleAction(Components::Schemas::AiModuleAction action) const
{
    return makeRequest<Components::Schemas::AiModuleApplied>("POST", "api/v1/ai/module-action", action);
}

QCoro::Task<Components::Schemas::HabitsPage> ZazorClient::habits(QString today) const
{
    Query query;
    // The day comes from the caller as text; no clock is read here, so the caller decides which
    // day counts as today.
    query.insert("today", today);
    return makeRequest<Components::Schemas::HabitsPage>("GET", "api/v1/habits", {}, query);
}

QCoro::Task<Components::Schemas::Habit> ZazorClient::createHabit(Components::Schemas::CreateHabitBody body) const
{
    return makeRequest<Components::Schemas::Habit>("POST", "api/v1/habits", body);
}

QCoro::Task<Components::Schemas::Habit> ZazorClient::updateHabit(QString id,
                                                                 Components::Schemas::UpdateHabitBody body) const
{
    // The id is joined as a path segment and not glued into the text, which matters for characters
    // that have a meaning in an address.
    return makeRequest<Components::Schemas::Habit>("PATCH", Path("api/v1/habits") / id, body);
}

QCoro::Task<Components::Schemas::MarkHabitResponse> ZazorClient::markHabit(QString id, QString date,
                                                                           Components::Schemas::HabitMarkValue value,
                                                                           std::optional<QString> trigger,
                                                                           QTimeZone timeZone) const
{
    // The fields are filled by position, so their order must follow MarkHabitBody; the third is
    // always left unset. The offset is taken for the present moment and not for the marked date:
    // marking a winter day during summer time sends the summer offset.
    const Components::Schemas::MarkHabitBody body{value, trigger, std::nullopt,
                                                  UtcOffset::minutes(timeZone, QDateTime::currentDateTimeUtc())};
    return makeRequest<Components::Schemas::MarkHabitResponse>("PUT", zazor_client_habits::mark(id, date), body);
}

QCoro::Task<Components::Schemas::UnmarkHabitResponse> ZazorClient::unmarkHabit(QString id, QString date) const
{
    return makeRequest<Components::Schemas::UnmarkHabitResponse>("DELETE", zazor_client_habits::mark(id, date));
}

QCoro::Task<QList<Components::Schemas::Goal>> ZazorClient::goals(bool archived) const
{
    Query query;
    // Sent only when true; goals(false) leaves the parameter out and does not send "false".
    if (archived)
        query.insert("archived", "true");
    // The goals arrive inside an object, so the answer is awaited and only its items are passed
    // on.
    const Components::Schemas::GoalList list =
        co_await makeRequest<Components::Schemas::GoalList>("GET", "api/v1/goals", {}, query);
    co_return list.items;
}

QCoro::Task<Components::Schemas::Goal> ZazorClient::goal(QString id) const
{
    return makeRequest<Components::Schemas::Goal>("GET", Path("api/v1/goals") / id);
}

QCoro::Task<Components::Schemas::Goal> ZazorClient::createGoal(Components::Schemas::CreateGoalBody body) const
{
    return makeRequest<Components::Schemas::Goal>("POST", "api/v1/goals", body);
}

QCoro::Task<Components::Schemas::Goal> ZazorClient::updateGoal(QString id,
                                                               Components::Schemas::UpdateGoalBody body) const
{
    return makeRequest<Components::Schemas::Goal>("PATCH", Path("api/v1/goals") / id, body);
}

QCoro::Task<Components::Schemas::Goal> ZazorClient::addGoalStep(QString goalId,
                                                                Components::Schemas::NewGoalStep step) const
{
    // The answer is the whole goal and not just the new step, so the caller can replace its copy.
    return makeRequest<Components::Schemas::Goal>("POST", Path("api/v1/goals") / goalId / "steps", step);
}
