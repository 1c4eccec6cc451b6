#pragma once

#include <QtWidgets/QToolButton>

class AppData;

// The "+" button that opens quick add for a new task.
class AddTaskButton : public QToolButton {
    Q_OBJECT
public:
    explicit AddTaskButton(AppData& data, QWidget* parent = nullptr);
};
