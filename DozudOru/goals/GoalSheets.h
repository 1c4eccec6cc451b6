#pragma once

#include "api/schema/Schemas/Goal.h"
#include "api/schema/Schemas/NewGoalStep.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <functional>
#include <optional>

class AppData;
class SheetHost;
class QWidget;

// The sheets the goal screens open over themselves: the new goal form, the
// step sheet and the savings sheet. One sheet at a time per screen.
class GoalSheets : public QObject {
    Q_OBJECT
public:
    using Goal = Components::Schemas::Goal;
    using OnAdd = std::function<QCoro::Task<>(Components::Schemas::NewGoalStep)>;
    using OnSaved = std::function<QCoro::Task<>(Goal)>;

    GoalSheets(AppData& data, QWidget* anchor);

    // The new goal form; a created goal's detail opens.
    void create(std::optional<QString> spaceId);
    void addStep(bool helper, QString defaultSpaceId, OnAdd onAdd);
    void editMoney(Goal goal, OnSaved onSaved);
    // The identity of the sheet shown ("goal:new", "goal:step", "goal:money"), empty for none.
    QString shown() const;

private:
    AppData& data_;
    SheetHost* host_;
};
