/*
 * Lays a header with Done over a month picker and ties the picker to the calendar model. The
 * picker takes its week start, today and selected day from the model once, at construction; after
 * that, choices flow from the picker to the model.
 */
#include "DozudOru/calendar/CalendarDateChooser.h"

#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/GraphicalDatePicker.h"
#include "DozudOru/root/layout/MonthGridModel.h"
#include "design-system/Theme.h"
#include "l10n/generated/Calendar.h"

#include <QtWidgets/QVBoxLayout>

CalendarDateChooser::CalendarDateChooser(CalendarModel& model, std::function<void()> onDone, QWidget* parent)
    : QWidget(parent), model_(&model), picker_(new GraphicalDatePicker(this))
{
    setObjectName(QStringLiteral("calendar.dateChooser"));
    setWindowTitle(L10n::Calendar::title());
    // The title stands over the month with Done at its confirming end.
    auto* header = new SheetHeader(L10n::Calendar::title(), this);
    header->addDoneButton(QStringLiteral("calendar.dateChooser.done"), [onDone = std::move(onDone)] {
        if (onDone)
            onDone();
    });
    picker_->setObjectName(QStringLiteral("calendar.dateChooser.picker"));
    picker_->setAccessibleName(L10n::Calendar::title());
    const int pad = int(Theme::Space::l);
    picker_->setContentsMargins(pad, pad, pad, pad);
    // The weeks begin where the grids behind begin theirs (1 = Sunday).
    const Calendar& calendar = model.calendar();
    // The calendar counts from Sunday = 1, Qt from Monday = 1 to Sunday = 7. Sunday: (1 + 5) % 7 +
    // 1 = 7; Monday: (2 + 5) % 7 + 1 = 1.
    picker_->setFirstDayOfWeek(Qt::DayOfWeek((calendar.firstWeekday() + 5) % 7 + 1));
    picker_->model()->setToday(calendar.date(model.now()));
    picker_->setSelectedDate(calendar.date(model.selectedDay()));
    // Connected after the initial date is set, so that filling the picker does not select a day on
    // the model. The model is held weakly and may be gone by the time a day is chosen.
    connect(picker_, &GraphicalDatePicker::selectionChanged, this, [this] {
        if (model_)
            model_->select(model_->calendar().startOfDay(picker_->selectedDate()));
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(picker_);
}
