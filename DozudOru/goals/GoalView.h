#pragma once

#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "api/schema/Schemas/Goal.h"
#include "api/schema/Schemas/NewGoalStep.h"
#include "api/schema/Schemas/UpdateGoalBody.h"
#include "design-system/ui/Screen.h"

#include <optional>

class AppData;
class GoalSheets;
class QScrollArea;
class QVBoxLayout;

// The screen of one goal: its beacon, title and owner, the note for a
// helper, each person's contribution, the savings, the steps by island, and
// what the viewer may do: add a step, set the savings, hide the name from
// helpers, close, archive or restore the goal. Every change goes through
// the goals model; the screen shows the goal the service answers with.
class GoalView : public Screen {
    Q_OBJECT
public:
    using Goal = Components::Schemas::Goal;

    GoalView(AppData& data, QString goalId, QWidget* parent = nullptr);

    const QString& goalId() const { return goalId_; }
    const std::optional<Goal>& goal() const { return goal_; }
    bool failed() const { return failed_; }
    bool busy() const { return busy_; }
    GoalSheets& sheets() const { return *sheets_; }

    QCoro::Task<> load();
    QCoro::Task<> addStep(Components::Schemas::NewGoalStep step);
    QCoro::Task<> save(Components::Schemas::UpdateGoalBody body);
    QCoro::Task<> moneySaved(Goal goal);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void rebuild();
    void start(const QString& key, std::function<QCoro::Task<>()> work);
    void saveStatus(Components::Schemas::UpdateGoalBody::StatusPayload status);
    QWidget* centredState();
    QWidget* header(const Goal& goal);
    QWidget* contribution(const Goal& goal);
    QWidget* islandGroup(const QString& spaceId, const QList<Components::Schemas::GoalStep>& steps);
    QWidget* stepRow(const Components::Schemas::GoalStep& step, bool divider);
    QWidget* hideSwitch(const Goal& goal);
    QWidget* statusButtons(const Goal& goal);
    QString ownerName(const Goal& goal) const;

    AppData& data_;
    QString goalId_;
    GoalSheets* sheets_;
    QScrollArea* scroll_;
    std::optional<Goal> goal_;
    QList<FamilyCircle> circles_;
    bool refreshPending_ = false;
    QList<Space> spaces_;
    bool failed_ = false;
    bool busy_ = false;
};
