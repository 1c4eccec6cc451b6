#pragma once

#include <QtWidgets/QPushButton>

// A row of one of the board's cards (the people, what was completed): a
// flat push button over the whole row which, unless it is the card's first,
// draws the 1-point surface line along its top edge that parts it from the
// row above. The completed-today rows and their more/less row give it the
// kit's press (PressFeel); a person's row stays a plain button.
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
