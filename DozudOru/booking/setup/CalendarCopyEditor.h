#pragma once

#include "DozudOru/booking/setup/CalendarCopyTargets.h"
#include "ZazorKit/calendar/CalendarCopy.h"

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QPushButton;

// The small sheet that saves one copied event into the desktop's calendar:
// what will be saved, the save button and Done. The store is asked for
// access first; where it does not answer, the event goes out as a calendar
// file to the desktop's calendar program. A failure stays on the sheet in
// the danger colour; a success closes it. The save button stays enabled
// while a save runs; a press during a save is dropped, so a double click
// never writes two events.
class CalendarCopyEditor : public QWidget {
    Q_OBJECT
public:
    CalendarCopyEditor(CalendarCopy copy, CalendarCopyTargets targets, QWidget* parent = nullptr);

    const CalendarCopy& copy() const { return copy_; }
    const std::optional<QString>& error() const { return error_; }
    bool saving() const { return saving_; }

    QCoro::Task<> save();

Q_SIGNALS:
    // The sheet asks to be closed (saved, or Done).
    void finished();

private:
    void build();
    void refresh();
    // The store's answer: added there, else the calendar file's; throws.
    QCoro::Task<> write();

    CalendarCopy copy_;
    CalendarCopyTargets targets_;
    std::optional<QString> error_;
    bool saving_ = false;
    QLabel* errorLabel_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};
