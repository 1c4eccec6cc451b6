#pragma once

#include "DozudOru/calendar/grids/CalendarEntryMark.h"
#include "DozudOru/calendar/grids/WeekGridCardFace.h"
#include "ZazorKit/calendar/CalendarEntry.h"

#include <QtWidgets/QAbstractButton>

#include <functional>
#include <optional>

// A local all-day entry in the week grid's header row: the same label as
// its timed card (mark, star, title, tint, bar, struck out when done, drawn
// without colour when declined), one line high. A press that travels is a
// swipe over the row, not a click.
class WeekGridEntryChip : public QAbstractButton {
    Q_OBJECT
public:
    // How an entry's mark and tint are found: the grid's own rule, shared
    // with the timed cards.
    struct Look {
        std::function<std::optional<CalendarEntryMark>(const CalendarEntry&)> mark;
        std::function<QColor(const CalendarEntry&)> tint;
    };

    WeekGridEntryChip(const CalendarEntry& entry, const Look& look, bool pixelWorld, QWidget* parent = nullptr);

    const CalendarEntry& entry() const { return entry_; }
    const WeekGridCardFace& face() const { return face_; }
    const WeekGridCardFace::Chrome& chrome() const { return chrome_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void prepare();

    CalendarEntry entry_;
    std::optional<CalendarEntryMark> mark_;
    WeekGridCardFace::Chrome chrome_;
    WeekGridCardFace face_;
    QPointF pressAt_;
};
