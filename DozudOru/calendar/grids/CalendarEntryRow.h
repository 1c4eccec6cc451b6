#pragma once

#include "DozudOru/calendar/grids/CalendarEntryMark.h"

#include <QtWidgets/QWidget>

// The card of one calendar entry in a day's list: its status, time, title
// with marks and a line of details, on a rounded surface with a coloured bar
// along its leading edge when it has a mark (or an island in the pixel-world
// look). An entry that may move can be dragged onto a day of the month grid.
class CalendarEntryRow : public QWidget {
    Q_OBJECT
public:
    CalendarEntryRow(CalendarEntry entry, std::optional<Space> space, bool pixelWorld, QWidget* parent = nullptr);

    const CalendarEntry& entry() const { return entry_; }
    // The time column's text.
    static QString timeText(const CalendarEntry& entry);

Q_SIGNALS:
    void clicked(const CalendarEntry& entry);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    // The dashed edge a declined invitation shows over its faded face.
    void paintDeclinedOutline(QPainter& p) const;

    CalendarEntry entry_;
    std::optional<Space> space_;
    std::optional<CalendarEntryMark> mark_;
    // The card's texts in the order they are shown, read as one.
    QStringList spoken_;
    QColor bar_;
    QPoint pressAt_;
    bool pressed_ = false;
};
