#pragma once

#include <QtCore/QSizeF>

#include <optional>

// The sheet's tops for one container height, after clamping: never below
// the lowest top, which still shows the grabber row, and a collapsed top
// never above the expanded one.
struct PullSheetBounds {
    qreal height = 0;
    qreal expanded = 0;
    qreal collapsed = 0;

    bool operator==(const PullSheetBounds&) const = default;
};

// One drag over the sheet, routed once at its first movement.
struct PullSheetDrag {
    // Whether the sheet was expanded when the drag began.
    bool expanded = false;
    // True: the drag moves the sheet; false: it is left to the content.
    bool handlesSheet = false;
    bool canRefresh = false;
    // The latest translation, y growing downward.
    QSizeF translation;

    bool operator==(const PullSheetDrag&) const = default;
};

// How the pull sheet moves: pure rules over points, y growing downward.
namespace PullSheetRules {

// The grabber row: a 5-point bar with 8 points above and below.
inline constexpr qreal grabberHeight = 21;
// A drag starts after this distance.
inline constexpr qreal dragThreshold = 10;
// How far a collapsed sheet with a refresh action follows a downward pull,
// and how far it must be pulled to refresh.
inline constexpr qreal refreshReach = 80;
inline constexpr qreal refreshPull = 60;

PullSheetBounds bounds(qreal height, qreal collapsedTop, qreal expandedTop);

// The drag record made at a drag's first movement.
PullSheetDrag begin(QSizeF translation, bool expanded, bool atTop, bool canRefresh);

// The distance of the sheet's top from the container's top.
qreal offset(const PullSheetBounds& bounds, bool expanded, const std::optional<PullSheetDrag>& drag);

// Whether the end of a drag starts the refresh action.
bool refreshes(const PullSheetDrag& drag, QSizeF translation, bool hasRefresh);
// Whether the sheet is expanded after a drag ends with this translation and
// predicted end translation.
bool expandedAfter(const PullSheetDrag& drag, QSizeF translation, QSizeF predicted);

} // namespace PullSheetRules
