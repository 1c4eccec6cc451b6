#pragma once

#include "DozudOru/today/TodayRules.h"
#include "ZazorKit/calendar/TodayTimeline.h"
#include "ZazorKit/routes/Route.h"
#include "api/records/Space.h"
#include "design-system/ColorScheme.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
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
class QLabel;
class QPushButton;
class TodayTimelineRow;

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

    // Shows `inputs` in place: a row that shows as before stays the same
    // row, so that a check off a long day makes and draws only its own.
    void setInputs(const Inputs& inputs);

    // The rows of `line` the section shows at `rows` a run, the others
    // counted as unheld: what its inputs need hold, and compare, of a long day.
    static TodayTimeline::Line shown(const TodayTimeline::Line& line, qsizetype rows);

private:
    // What a row shows and where it leads.
    struct Face {
        TodayTimeline::Entry entry;
        QString detail;
        QString badge;
        bool faded = false;
        std::optional<Route> route;
        QString locale;
        ColorScheme scheme = ColorScheme::unknown;

        bool operator==(const Face&) const = default;
    };
    struct Row {
        Face face;
        TodayTimelineRow* widget = nullptr;
    };

    Face face(const TodayTimeline::Entry& entry, const QString& badge, bool faded) const;
    // The row of `face`: the one showing it already, else a new one.
    void placeRow(const Face& face, QList<Row>& shown);
    TodayTimelineRow* makeRow(const Face& face);
    void addMore(const QString& objectName, qsizetype hidden);

    Inputs inputs_;
    Actions actions_;
    QLabel* header_ = nullptr;
    QPushButton* calendar_ = nullptr;
    QList<Row> rows_;
    // The "more" rows and the past's toggle, made again with each inputs.
    QList<QWidget*> links_;
};
