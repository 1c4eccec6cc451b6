#pragma once

#include "DozudOru/today/TodayBoardLists.h"
#include "DozudOru/today/TodayItemsSection.h"

#include <QtCore/QString>

#include <functional>

class QWidget;
class TodayModel;
class TodaySlots;

// The day's sections of the Today board while the pixel world shows, under
// its chips and ask bar: the heading with the calendar button, the day's
// tasks (or the card of an empty or finished day), the timed rows by time,
// the tasks later this week and the first few later still. Every list
// follows the island filter and sits in an island card; a long one makes
// its rows as they come into view, handed over as far as they reach.
namespace TodayBoardSections {

struct Paging {
    // The rows the named list is handed now, and the ask for its first
    // `rows` as its card reaches them.
    std::function<qsizetype(const QString& list)> rows;
    std::function<void(const QString& list, qsizetype rows)> reveal;
};

// The names of the lists handed over in part.
inline const QString dayList = QStringLiteral("today.board.day");
inline const QString laterList = QStringLiteral("today.board.later");
inline const QString timelineList = QStringLiteral("today.board.timeline");

// `rows` carries what every item row is made with (pending marks, space
// names, the time); its items are replaced per list.
void place(TodaySlots& slots, TodayModel& model, const TodayBoardLists& lists, TodayItemsSection::Inputs rows,
           const Paging& paging, QWidget* parent);

// The tasks without a date above the day: "No due date · N" with a link to
// all of them, and a card with the newest three.
void placeUnscheduled(TodaySlots& slots, TodayModel& model, TodayItemsSection::Inputs rows, QWidget* parent);

// "Today on “Home”" when the filter is on an island the screen has, else
// "Today everywhere".
QString heading(const TodayModel& model);

}  // namespace TodayBoardSections
