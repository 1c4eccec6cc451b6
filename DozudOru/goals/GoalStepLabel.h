#pragma once

#include "DozudOru/islands/PressButton.h"
#include "api/records/FamilyCircle.h"

class AppData;
class ElidedLabel;

// The line of a task that is a step of a goal ("→ goal: …"); it opens the
// goal. It follows the open goals and shows nothing while its goal is not
// among them (not loaded yet, or archived).
class GoalStepLabel : public PressButton {
    Q_OBJECT
public:
    GoalStepLabel(AppData& data, QString goalId, QList<FamilyCircle> circles = {}, QWidget* parent = nullptr);

    QString text() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    AppData& data_;
    QString goalId_;
    QList<FamilyCircle> circles_;
    ElidedLabel* text_;
};
