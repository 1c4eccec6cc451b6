#pragma once

#include <QtWidgets/QWidget>

#include <functional>

// One step of a goal being made: its title over the island it goes to, both
// shown whole over as many lines as they take. Its right-click menu removes
// it; reached with Tab, the row opens that menu with the menu key.
class GoalStepRow : public QWidget {
    Q_OBJECT
public:
    GoalStepRow(const QString& title, const QString& island, std::function<void()> onDelete, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
