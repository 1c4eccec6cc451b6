/*
 * Computes the span that dragging one edge or the whole card leaves, holding a dragged edge off
 * the fixed one.
 */
#include "ZazorKit/calendar/CalendarInterval.h"

#include <algorithm>

CalendarInterval CalendarInterval::adjusted(Edge edge, double deltaSeconds) const
{
    const qint64 delta = qRound64(deltaSeconds * 1000);
    switch (edge) {
    case Edge::start:
        if (!start_)
            return *this;
        // With the end at 10:00, a start dragged from 09:00 by 3600 s stops at 09:45.
        return {std::min(start_->addMSecs(delta), end_.addSecs(-minimumSeconds)), end_};
    case Edge::end:
        if (!start_)
            return {std::nullopt, end_.addMSecs(delta)};
        return {start_, std::max(end_.addMSecs(delta), start_->addSecs(minimumSeconds))};
    case Edge::move:
        return {start_ ? std::optional<QDateTime>(start_->addMSecs(delta)) : std::nullopt, end_.addMSecs(delta)};
    }
    return *this;
}
