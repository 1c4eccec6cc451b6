#pragma once

#include "DozudOru/islands/PressButton.h"
#include "api/records/FamilyCircle.h"
#include "api/schema/Schemas/Goal.h"

class ElidedLabel;

// One goal in a list: the beacon, the title, whose goal with its progress,
// due day and status, the contribution bar, and a divider under every row
// but a list's last. The whole row is one button that opens the goal.
class GoalCardRow : public PressButton {
    Q_OBJECT
public:
    GoalCardRow(const Components::Schemas::Goal& goal, const QList<FamilyCircle>& circles, bool showsDivider,
                std::function<void()> onOpen, QWidget* parent = nullptr);

    bool showsDivider() const { return showsDivider_; }
    QString titleText() const;
    QString metaText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool showsDivider_;
    ElidedLabel* title_;
    ElidedLabel* meta_;
};
