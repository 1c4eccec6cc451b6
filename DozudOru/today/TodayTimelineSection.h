#pragma once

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
// without an item. Each run holds every row of the day and makes the row
// widgets as they come into view (TodayRowsCard).
//
// A press on the past's toggle unfolds or folds the past on a spring: the
// chevron turns with it, the past rows fade in, or fade out and go once
// faded. The spring is made at the first press that moves, so that a day
// nobody unfolds carries no animation.
class QLabel;
class QPushButton;
class SpringValue;
class TodayPastToggle;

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

    // Shows `inputs` in place: a row that shows as before stays the same
    // row, so that a check off a long day makes and draws only its own.
    void setInputs(const Inputs& inputs);

private:
    class Run;
    friend class Run;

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

    // The rows of a run (on now and next, or past) and those of it not read yet.
    qsizetype runRows(bool past) const;
    qsizetype runUnheld(bool past) const;
    const TodayTimeline::Entry& runEntry(bool past, qsizetype at) const;
    Face runFace(bool past, qsizetype at) const;
    Face face(const TodayTimeline::Entry& entry, const QString& badge, bool faded) const;
    void open(const std::optional<Route>& route) const;

    // The past's way between folded (0) and unfolded (1), and whether its
    // rows show: while they fold they show until faded.
    double pastShare() const;
    bool pastShown() const;
    // How opaque a past row is drawn: faint, and fainter on its way.
    double pastOpacity() const;
    // Carries the past to the state shown, on the spring after a press.
    void movePast(bool pressed);
    void followPast();
    void placePast();

    Inputs inputs_;
    Actions actions_;
    QLabel* header_ = nullptr;
    QPushButton* calendar_ = nullptr;
    Run* ahead_ = nullptr;
    TodayPastToggle* pastToggle_ = nullptr;
    Run* past_ = nullptr;
    SpringValue* pastMotion_ = nullptr;
    // A press on the toggle waits for the state it asked for.
    bool pastPressed_ = false;
};
