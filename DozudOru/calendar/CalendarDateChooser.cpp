#include "DozudOru/calendar/CalendarDateChooser.h"

#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/root/layout/GraphicalDatePicker.h"
#include "DozudOru/root/layout/MonthGridModel.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Common.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

CalendarDateChooser::CalendarDateChooser(CalendarModel& model, std::function<void()> onDone, QWidget* parent)
    : QWidget(parent), model_(&model), picker_(new GraphicalDatePicker(this))
{
    setObjectName(QStringLiteral("calendar.dateChooser"));
    setWindowTitle(L10n::Calendar::title());
    picker_->setObjectName(QStringLiteral("calendar.dateChooser.picker"));
    picker_->setAccessibleName(L10n::Calendar::title());
    // The weeks begin where the grids behind begin theirs (1 = Sunday).
    const Calendar& calendar = model.calendar();
    picker_->setFirstDayOfWeek(Qt::DayOfWeek((calendar.firstWeekday() + 5) % 7 + 1));
    picker_->model()->setToday(calendar.date(model.now()));
    picker_->setSelectedDate(calendar.date(model.selectedDay()));
    connect(picker_, &GraphicalDatePicker::selectionChanged, this, [this] {
        if (model_)
            model_->select(model_->calendar().startOfDay(picker_->selectedDate()));
    });
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* done = buttons->addButton(L10n::Common::done(), QDialogButtonBox::AcceptRole);
    done->setObjectName(QStringLiteral("calendar.dateChooser.done"));
    connect(done, &QPushButton::clicked, this, [onDone = std::move(onDone)] {
        if (onDone)
            onDone();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picker_);
    layout->addWidget(buttons);
}
