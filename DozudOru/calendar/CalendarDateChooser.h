#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class CalendarModel;
class GraphicalDatePicker;

// The date chooser's sheet: the program's month grid under the calendar's
// title, its weeks beginning where the calendar's grids begin theirs. Each
// day chosen selects that day of the model at once, so the calendar behind
// follows every change; Done hands the sheet back.
class CalendarDateChooser : public QWidget {
    Q_OBJECT
public:
    CalendarDateChooser(CalendarModel& model, std::function<void()> onDone, QWidget* parent = nullptr);

    GraphicalDatePicker* picker() const { return picker_; }

private:
    QPointer<CalendarModel> model_;
    GraphicalDatePicker* picker_;
};
