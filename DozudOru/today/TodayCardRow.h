#pragma once

#include <QtWidgets/QPushButton>

// A row of one of the board's cards (the people, what was completed): a
// flat push button over the whole row with the kit's press (it shrinks and
// dims while held, through the press guard) which, unless it is the card's
// first, draws the 1-point surface line along its top edge that parts it
// from the row above.
class TodayCardRow : public QPushButton {
    Q_OBJECT
public:
    explicit TodayCardRow(QWidget* parent = nullptr);
    void setTopLine(bool topLine);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool topLine_ = true;
};
