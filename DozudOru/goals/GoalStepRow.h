#pragma once

#include <QtWidgets/QWidget>

#include <functional>

// One step of a goal being made: its title over the island it goes to. A
// click selects it (it takes the focus and is shaded); its right-click menu
// and the Delete key remove it.
class GoalStepRow : public QWidget {
    Q_OBJECT
public:
    GoalStepRow(const QString& title, const QString& island, std::function<void()> onDelete, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
