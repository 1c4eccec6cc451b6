#pragma once

#include "ZazorKit/goals/GoalRules.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppData;
class GoalMoneyFields;
class GoalSheets;
class KeyedTasks;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SheetHost;

// The form of a new goal: its name, the island it lives on (which makes it
// the user's own or a circle's), a due day, whether helpers see the name,
// first steps and savings. One create request through the goals model; the
// created goal goes to the opener. A failure keeps everything entered.
class NewGoalSheet : public QWidget {
    Q_OBJECT
public:
    using Goal = Components::Schemas::Goal;

    NewGoalSheet(AppData& data, std::optional<QString> spaceId, std::function<void(const Goal&)> onCreated,
                 QWidget* parent = nullptr);

    bool canCreate() const;
    bool saving() const { return saving_; }
    const QString& island() const { return form_.island; }
    const QList<Components::Schemas::NewGoalStep>& steps() const { return form_.steps; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void start();
    void fillIslands();
    void refresh();
    void rebuildSteps();
    void save();
    GoalRules::Form form() const;

    AppData& data_;
    std::optional<QString> spaceId_;
    std::function<void(const Goal&)> onCreated_;
    KeyedTasks* tasks_;
    SheetHost* stepSheet_;
    QPushButton* createButton_ = nullptr;
    QLineEdit* title_;
    QComboBox* island_;
    QCheckBox* hasDue_;
    QDateEdit* due_;
    QCheckBox* hideTitle_;
    QVBoxLayout* stepRows_;
    QPushButton* addStep_;
    QPushButton* suggest_;
    GoalMoneyFields* money_;
    QLabel* error_;
    GoalRules::Form form_;
    QList<Space> spaces_;
    QList<FamilyCircle> circles_;
    bool started_ = false;
    bool saving_ = false;
};
