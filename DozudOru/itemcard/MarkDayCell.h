#pragma once

#include "api/items/ItemMark.h"

#include <QtWidgets/QAbstractButton>

#include <optional>

class QPainter;

// One day of the marks calendar: its number on the background of the day's
// state (none: no mark that day), with a ring when selected or, unmarked,
// when it is today. Days of the neighbouring months are drawn faint. A
// screen reader hears the selected day's cell as selected; a click leaves
// choosing to the section.
class MarkDayCell : public QAbstractButton {
    Q_OBJECT
public:
    explicit MarkDayCell(QWidget* parent = nullptr);

    void setDay(int day, std::optional<ItemMarkOutcome> state, bool inMonth, bool selected, bool today);
    const std::optional<ItemMarkOutcome>& state() const { return state_; }
    bool isSelected() const { return selected_; }

    // Draws the background of a state into `box`, a rounded rectangle with
    // continuous corners of `radius`, and gives the colour of the day number
    // on it; the legend's swatches are drawn the same way.
    static QColor paintState(QPainter& painter, const QRectF& box, qreal radius,
                             const std::optional<ItemMarkOutcome>& state);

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
