/*
 * Works out the sheet's resting places, drag routing and outcome from its arguments alone, keeping
 * no state. Offsets grow downwards, so a negative height in a translation means a pull up.
 */
#include "DozudOru/islands/PullSheetRules.h"

#include <QtCore/QtMath>

PullSheetBounds PullSheetRules::bounds(qreal height, qreal collapsedTop, qreal expandedTop)
{
    const qreal lowest = qMax(height - grabberHeight, 0.0);
    const qreal expanded = qMin(qMax(expandedTop, 0.0), lowest);
    // Clamped after the expanded top, so that 0 <= expanded <= collapsed <= lowest: tops of 50
    // collapsed and 100 expanded both become 100 if there is room.
    const qreal collapsed = qMin(qMax(collapsedTop, expanded), lowest);
    return {height, expanded, collapsed};
}

PullSheetDrag PullSheetRules::begin(QSizeF translation, bool expanded, bool atTop, bool canRefresh)
{
    const bool vertical = qAbs(translation.width()) < qAbs(translation.height());
    // An exact diagonal is not vertical and goes to the content. An expanded sheet takes only a
    // downward drag with the content at its top; otherwise the content scrolls.
    const bool handlesSheet = vertical && (!expanded || (translation.height() > 0 && atTop));
    return {expanded, handlesSheet, canRefresh, translation};
}

qreal PullSheetRules::offset(const PullSheetBounds& bounds, bool expanded, const std::optional<PullSheetDrag>& drag)
{
    const qreal lowest = qMax(bounds.height - grabberHeight, 0.0);
    const qreal base = expanded ? bounds.expanded : bounds.collapsed;
    qreal delta = 0;
    if (drag && drag->handlesSheet) {
        const qreal dy = drag->translation.height();
        if (drag->expanded)
            delta = dy >= 0 ? dy : 0;
        else if (!drag->canRefresh)
            delta = dy <= 0 ? dy : 0;
        else
            delta = qMin(dy, refreshReach);
    }
    // Whatever the drag adds, the grabber stays in view and the panel does not rise above its
    // expanded place.
    return qMin(lowest, qMax(bounds.expanded, base + delta));
}

bool PullSheetRules::refreshes(const PullSheetDrag& drag, QSizeF translation, bool hasRefresh)
{
    return !drag.expanded && drag.handlesSheet && drag.canRefresh && translation.height() > refreshPull && hasRefresh;
}

bool PullSheetRules::expandedAfter(const PullSheetDrag& drag, QSizeF translation, QSizeF predicted)
{
    if (!drag.handlesSheet)
        return drag.expanded;
    // Either distance is enough: 90 down collapses the sheet, and so does 30 with 250 predicted.
    if (drag.expanded)
        return !(predicted.height() > 240 || translation.height() > 80);
    return translation.height() < -40 || predicted.height() < -160;
}
