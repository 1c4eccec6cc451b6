#pragma once

#include "DozudOru/calendar/grids/WeekGridEntryChip.h"
#include "ZazorKit/calendar/CalendarEntry.h"
#include "api/schema/Schemas/ExternalEvent.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QWidget>

#include <optional>

class CalendarModel;
class QHBoxLayout;

// The week grid's row of day cells: each day's name (today in the primary
// colour), at most one all-day chip and a link to the rest of the day's
// all-day items, a separator at each day's leading edge. A cover over the
// gutter stays at the visible left edge while the columns scroll sideways.
// A sideways drag over the row, also one that starts on a button, is
// reported as a swipe, as over the timed area.
class WeekGridHeader : public QWidget {
    Q_OBJECT
public:
    WeekGridHeader(CalendarModel& model, QWidget* parent = nullptr);

    // Builds the cells again.
    void rebuild(const QList<QDateTime>& days, double gutter, double columnWidth, bool draftOpen);
    void setHorizontalOffset(double offset);
    // How local chips find their mark and tint; takes effect at the next rebuild.
    void setLook(WeekGridEntryChip::Look look, bool pixelWorld);

    // The day's local all-day entries: no start and a due date without a
    // time of day, in the model's order.
    static QList<CalendarEntry> allDayEntries(const CalendarModel& model, const QDateTime& day);
    static QList<Components::Schemas::ExternalEvent> allDayEvents(const CalendarModel& model, const QDateTime& day);

Q_SIGNALS:
    void entryChipClicked(const CalendarEntry& entry);
    void eventChipClicked(const Components::Schemas::ExternalEvent& event);
    void moreClicked(const QDateTime& day);
    void swiped(double dx, double dy);

private:
    QWidget* cell(int index, const QDateTime& day, double width, bool draftOpen);

    CalendarModel& model_;
    QHBoxLayout* row_;
    QWidget* cover_;
    double gutter_ = 48;
    WeekGridEntryChip::Look look_;
    bool pixelWorld_ = false;
};
