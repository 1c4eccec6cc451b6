#pragma once

#include "api/items/ItemMark.h"

#include <QtWidgets/QWidget>

// A small square of the legend, drawn like the background of a marks
// calendar day in one state. Screen readers skip it: the label beside it
// says the state.
class MarkSwatch : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 12;

    explicit MarkSwatch(ItemMarkOutcome state, QWidget* parent = nullptr);

    ItemMarkOutcome state() const { return state_; }
    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ItemMarkOutcome state_;
};
