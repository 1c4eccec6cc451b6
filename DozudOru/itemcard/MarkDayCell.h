#pragma once

#include "api/items/ItemMark.h"

#include <QtWidgets/QAbstractButton>

#include <optional>

class QPainter;
class QPainterPath;

// One day of the marks calendar: its number on the background of the day's
// state (none: no mark that day), with a ring when selected or, unmarked,
// when it is today. Days of the neighbouring months are drawn faint.
class MarkDayCell : public QAbstractButton {
    Q_OBJECT
public:
    explicit MarkDayCell(QWidget* parent = nullptr);

    void setDay(int day, std::optional<ItemMarkOutcome> state, bool inMonth, bool selected, bool today);
    const std::optional<ItemMarkOutcome>& state() const { return state_; }

    // Draws the background of a state into shape and gives the colour of
    // the day number on it; the legend's swatches are drawn the same way.
    static QColor paintState(QPainter& painter, const QPainterPath& shape, const std::optional<ItemMarkOutcome>& state);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<ItemMarkOutcome> state_;
    bool inMonth_ = true;
    bool selected_ = false;
    bool today_ = false;
};
