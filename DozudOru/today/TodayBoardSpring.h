#pragma once

#include <QtCore/QList>

#include <optional>

class QWidget;
class TodayModel;

// While the pixel world shows, completing or reopening an item moves the
// whole world board (the world card and the board's column beside or under
// it) on the world's spring: what the board draws anew comes in as motion.
// The key is the done flag of every item of the whole list, in its order;
// the first list in, and the board coming on, bring no motion.
class TodayBoardSpring {
public:
    // Reads the flags before the board takes the model's change.
    void follow(const TodayModel& model, QWidget* board);

private:
    std::optional<QList<bool>> done_;
};
