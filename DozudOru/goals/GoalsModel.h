#pragma once

#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/CreateGoalBody.h"
#include "api/schema/Schemas/Goal.h"
#include "api/schema/Schemas/NewGoalStep.h"
#include "api/schema/Schemas/UpdateGoalBody.h"
#include "ZazorKit/tasks/GoalMath.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

// The user's open goals (every goal that is not archived), shared by every
// goal screen: screens draw from `open()` and ask the model to reload, so a
// reload started anywhere redraws them all. Changes go through the model,
// which sends them and reloads after a success. A disabled model (a
// guest's) never loads. Main thread only.
class GoalsModel : public QObject {
    Q_OBJECT
public:
    using Goal = Components::Schemas::Goal;

    GoalsModel(ZazorClient client, bool enabled, QObject* parent = nullptr);

    bool enabled() const { return enabled_; }
    const QList<Goal>& open() const { return open_; }
    bool loaded() const { return loaded_; }
    bool failed() const { return failed_; }
    // Loads started, for the application's own checks.
    int loads() const { return loads_; }

    // The open goal with that id, if any.
    std::optional<Goal> goal(const QString& id) const;
    // The open goals on an island or with a step on it.
    QList<Goal> goals(const QString& spaceId) const;
    // The goal badge of an island's card: the open goal placed on it that is
    // furthest along (goals that only have a step there are another
    // island's); none without one.
    std::optional<GoalMath::Badge> badge(const QString& spaceId) const;
    // The beacon an island's world shows: the highest rating (0 to 3) of the
    // open goals placed on it; none when it has no open goal.
    std::optional<qint64> beacon(const QString& spaceId) const;

    // Never fails: a failure stays in `failed`, the list as it was.
    QCoro::Task<> load();
    // The archived goals, fetched for the caller alone; throws.
    QCoro::Task<QList<Goal>> fetchArchived();
    // One goal; a goal the service no longer shows (403, 404) leaves the list.
    QCoro::Task<Goal> fetchGoal(QString id);
    // These throw the service's error unchanged; on success they reload.
    QCoro::Task<Goal> create(Components::Schemas::CreateGoalBody body);
    QCoro::Task<Goal> addStep(QString goalId, Components::Schemas::NewGoalStep step);
    QCoro::Task<Goal> update(QString id, Components::Schemas::UpdateGoalBody body);

Q_SIGNALS:
    void changed();

private:
    void setOpen(QList<Goal> goals);

    ZazorClient client_;
    bool enabled_;
    QList<Goal> open_;
    bool loaded_ = false;
    bool failed_ = false;
    int loads_ = 0;
};
