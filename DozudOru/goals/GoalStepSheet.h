#pragma once

#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "api/schema/Schemas/NewGoalStep.h"

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppData;
class KeyedTasks;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The sheet of one new step: what to do, on which island and by whom. It
// hands the step to its opener and closes once the opener is done with it;
// it sends nothing itself. A helper's steps are the helper's own.
class GoalStepSheet : public QWidget {
    Q_OBJECT
public:
    using OnAdd = std::function<QCoro::Task<>(Components::Schemas::NewGoalStep)>;

    GoalStepSheet(AppData& data, bool helper, std::optional<QString> defaultSpaceId, OnAdd onAdd,
                  QWidget* parent = nullptr);

    bool canAdd() const;
    const QString& spaceId() const { return spaceId_; }
    const std::optional<QString>& who() const { return who_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void start();
    void fillIslands();
    void fillPeople();
    void refresh();
    void add();

    AppData& data_;
    bool helper_;
    std::optional<QString> defaultSpaceId_;
    OnAdd onAdd_;
    KeyedTasks* tasks_;
    QPushButton* addButton_ = nullptr;
    QLineEdit* title_;
    QComboBox* island_;
    QComboBox* person_;
    QString spaceId_;
    std::optional<QString> who_;
    QList<Space> spaces_;
    QList<FamilyCircle> circles_;
    bool started_ = false;
    bool adding_ = false;
};
