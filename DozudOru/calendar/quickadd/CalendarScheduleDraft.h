#pragma once

#include "api/records/Recurrence.h"
#include "api/records/Schedule.h"
#include "api/records/ScheduleSlot.h"

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class SheetHost;

// The time slots of a new item: while there is no schedule, one button
// that starts one from the form's time; then the common slots (or, for a
// daily or weekly repeat, own slots per weekday), exceptions for single
// dates in date order, "Exception for a date" (at most 120 dates) and "No
// time range", which drops the whole schedule. Every edit hands the whole
// new schedule (or none) to its owner.
class CalendarScheduleDraft : public QWidget {
    Q_OBJECT
public:
    using Change = std::function<void(const std::optional<Schedule>&)>;

    CalendarScheduleDraft(Change onChange, QWidget* parent = nullptr);

    // What the editor shows: the schedule, the repeat the item will have
    // and the first slot to propose.
    void present(const std::optional<Schedule>& schedule, const std::optional<Recurrence>& recurrence,
              const ScheduleSlot& initial);

    bool perDay() const { return perDay_; }
    void setPerDay(bool on);
    // "Another time slot that day": the first slot (09:00–10:00 when it is
    // not a valid one) and, where it fits, one more after it.
    void startSchedule();
    // An exception without slots for `day`, replacing one already there.
    void addDate(const QDate& day);

    // The full weekday name of 1 (Monday) … 7 (Sunday), first letter upper case.
    static QString weekdayTitle(int weekday);

private:
    void rebuild();
    void write(const std::optional<Schedule>& schedule);
    void pickDate();

    Change onChange_;
    std::optional<Schedule> schedule_;
    std::optional<Recurrence> recurrence_;
    ScheduleSlot initial_;
    bool perDay_ = false;
    // The date last chosen in the date sheet, first today.
    QDate pickedDate_ = QDate::currentDate();
    QString shownShape_;
    QVBoxLayout* rows_;
    SheetHost* dateSheet_;
};
