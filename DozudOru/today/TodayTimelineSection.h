#pragma once

#include "DozudOru/today/TodayRules.h"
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
// without an item. Each run shows its first `rows` rows and a "more" row
// that asks for the next page, so that a day of thousands of timed tasks
// makes a page of row widgets, not one per task.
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
        // Rows each run (now and next, past) shows before its "more" row.
        int rows = TodayRules::dueRowsPage;

        bool operator==(const Inputs&) const = default;
    };
    struct Actions {
        std::function<void(const Route&)> open;
        std::function<void()> openCalendar;
        std::function<void(bool)> setShowsPast;
        // The next page of rows; without it no run shows a "more" row.
        std::function<void()> showMore{};
    };

    TodayTimelineSection(const Inputs& inputs, Actions actions, QWidget* parent = nullptr);

    // The rows of `line` the section shows at `rows` a run, the others
    // counted as unheld: what its inputs need hold, and compare, of a long day.
    static TodayTimeline::Line shown(const TodayTimeline::Line& line, qsizetype rows);

private:
    void addRow(const TodayTimeline::Entry& entry, const QString& badge, bool faded);
    void addMore(const QString& objectName, qsizetype hidden);

    Inputs inputs_;
    Actions actions_;
};
