#pragma once

#include "api/records/ScheduleSlot.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

// Edits one list of time slots of a schedule (the common slots, a
// weekday's or a date's): a row per slot with its start and end as clock
// buttons and, where allowed, a remove button; under them a button that
// adds a slot after the last. It keeps nothing: each change hands the whole
// new list to its owner, which checks and saves it, and the editor shows
// whatever list it is given next. It never sorts or checks the slots.
class SlotsEditor : public QWidget {
    Q_OBJECT
public:
    using Change = std::function<void(const QList<ScheduleSlot>&)>;

    // `allowEmpty`: the last slot may be removed too.
    SlotsEditor(QList<ScheduleSlot> slots, bool allowEmpty, Change onChange, QWidget* parent = nullptr);

    const QList<ScheduleSlot>& timeSlots() const { return slots_; }
    void setTimeSlots(const QList<ScheduleSlot>& slots);

private:
    void rebuild();
    QWidget* slotRow(int index);

    QList<ScheduleSlot> slots_;
    bool allowEmpty_;
    Change onChange_;
    QVBoxLayout* rows_;
};
