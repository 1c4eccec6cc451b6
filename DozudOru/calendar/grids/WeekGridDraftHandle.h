#pragma once

#include "ZazorKit/calendar/CalendarInterval.h"

#include <QtWidgets/QWidget>

// One edge of the week grid's draft, or of the selected card, as something
// assistive technologies read. The timed area paints the handle; this
// widget lies over it with its name, its time and whether it can be used.
// A draft's edges also take increment and decrement, which move that edge
// by a quarter hour; a card's grip is only dragged. The pointer passes
// through to the area, which drags the handle itself.
class WeekGridDraftHandle : public QWidget {
    Q_OBJECT
public:
    static constexpr int stepSeconds = 900;
    // The frame over a handle is this high, inside its card at the edge.
    static constexpr int frameHeight = 24;
    // A draft's edges are named for what they set (from, to); a card's both
    // change its duration.
    enum class Of { draft, card };

    WeekGridDraftHandle(CalendarInterval::Edge edge, QWidget* parent = nullptr, Of of = Of::draft);

    CalendarInterval::Edge edge() const { return edge_; }
    Of of() const { return of_; }
    // Later by `steps` quarter hours, earlier when negative.
    void nudge(int steps);

Q_SIGNALS:
    void nudged(CalendarInterval::Edge edge, int steps);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    CalendarInterval::Edge edge_;
    Of of_;
};
