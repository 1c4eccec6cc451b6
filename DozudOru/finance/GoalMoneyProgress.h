#pragma once

#include "api/schema/Schemas/Goal.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

// The savings of one goal: saved of target, a bar, the assets without a
// rate, a note when no account is linked and, once the service reports the
// amount saved on an open goal, a prompt to mark it reached. It shows
// nothing for a goal without a money part.
class GoalMoneyProgress : public QWidget {
    Q_OBJECT
public:
    GoalMoneyProgress(const Components::Schemas::Goal& goal, std::optional<QString> title, bool busy,
                      std::function<void()> onReach, QWidget* parent = nullptr);

    // Whether the reach prompt shows: complete money, an open goal, an action.
    static bool offersReach(const Components::Schemas::Goal& goal, bool hasAction);
};
