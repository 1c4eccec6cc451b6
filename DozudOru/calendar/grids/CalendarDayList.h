#pragma once

#include "ZazorKit/calendar/CalendarEntry.h"
#include "api/schema/Schemas/ExternalEvent.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class CalendarModel;
class QVBoxLayout;

// What happens on one day: its name with an add button, its calendar
// entries as cards and then its outside events. Without a day of its own it
// follows the model's selected day.
class CalendarDayList : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const CalendarEntry&)> open;
        std::function<void(const Components::Schemas::ExternalEvent&)> openExternal;
        std::function<void()> add;
    };

    CalendarDayList(CalendarModel& model, std::optional<QDateTime> day, Actions actions, QWidget* parent = nullptr);

    void setPixelWorld(bool on);
    QDateTime shownDay() const;

private:
    void rebuild();

    CalendarModel& model_;
    std::optional<QDateTime> day_;
    Actions actions_;
    bool pixelWorld_ = false;
    QVBoxLayout* rows_;
    // What the rows were built from, so that an unrelated change keeps them.
    QString shown_;
};
