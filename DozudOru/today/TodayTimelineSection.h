#pragma once

#include "ZazorKit/calendar/TodayTimeline.h"
#include "ZazorKit/routes/Route.h"
#include "api/records/Space.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

// The "Later today" section of the Today list: what is on now, what comes
// next (the first with how soon it starts) and, folded under a toggle, what
// is already past. A row opens its item or event, or the calendar for a row
// without an item.
class TodayTimelineSection : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        TodayTimeline::Line line;
        QList<Space> spaces;
        // The ids of the rows' items that the list holds.
        QSet<QString> held;
        QDateTime now;
        bool showsPast = false;

        bool operator==(const Inputs&) const = default;
    };
    struct Actions {
        std::function<void(const Route&)> open;
        std::function<void()> openCalendar;
        std::function<void(bool)> setShowsPast;
    };

    TodayTimelineSection(const Inputs& inputs, Actions actions, QWidget* parent = nullptr);

private:
    void addRow(const TodayTimeline::Entry& entry, const QString& badge, bool faded);

    Inputs inputs_;
    Actions actions_;
};
