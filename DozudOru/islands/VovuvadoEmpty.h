#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class IslandChip;
class QLabel;

// The card shown in place of an island's task list when nothing is left:
// the mascot asleep, a line that everything (on the island) is done, a
// hint, and a chip that starts a new task.
class VovuvadoEmpty : public QWidget {
    Q_OBJECT
public:
    VovuvadoEmpty(std::optional<QString> island, std::function<void()> onNew, QWidget* parent = nullptr);

    QLabel* doneLine() const { return done_; }
    IslandChip* newTaskChip() const { return chip_; }

    // "Everything on “<island>” is done" when an island is given (even an
    // empty name), else "Everything is done".
    static QString doneText(const std::optional<QString>& island);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* done_;
    IslandChip* chip_;
};
