#pragma once

#include "api/schema/Schemas/Goal.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

// The savings of a goal: saved of target, a bar, the currencies without a
// rate, a note when no account is linked, and, once the amount is saved on
// an open goal, the question whether the goal is reached with its button.
// Nothing for a goal without savings.
class GoalMoneyProgress : public QWidget {
    Q_OBJECT
public:
    GoalMoneyProgress(const Components::Schemas::Goal& goal, std::optional<QString> title, bool busy,
                      std::function<void()> onReach, QWidget* parent = nullptr);
};
