#pragma once

#include "ZazorKit/calendar/CalendarEntry.h"
#include "api/schema/Schemas/ExternalEvent.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QWidget>

#include <variant>

class CalendarModel;

// The sheet that lists all of a day's all-day items: the local entries,
// then the outside events. Choosing one reports it; the grid opens it once
// the sheet has gone.
class WeekGridOverflow : public QWidget {
    Q_OBJECT
public:
    using Choice = std::variant<CalendarEntry, Components::Schemas::ExternalEvent>;

    WeekGridOverflow(CalendarModel& model, const QDateTime& day, bool pixelWorld, QWidget* parent = nullptr);

Q_SIGNALS:
    void chosen(const WeekGridOverflow::Choice& choice);
    void done();
};
