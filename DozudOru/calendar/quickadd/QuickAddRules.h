#pragma once

#include "DozudOru/calendar/quickadd/QuickAddState.h"
#include "ZazorKit/calendar/CalendarInterval.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/DueFromTitle.h"
#include "api/items/SyncMutationsNewItem.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <optional>
#include <utility>

// The decisions of the quick-add form, apart from any widget: how the title
// is read for a date, the span and the one-line summary the form describes,
// when it may be saved and the new-item record a save hands on.
namespace QuickAddRules {

// An interval never lasts less than this, also when the end is before the start.
inline constexpr qint64 minimumSeconds = 900;
// The longest step title a save sends, in UTF-16 code units.
inline constexpr qsizetype maxStepLength = 2000;

// The day a date in the title is read against: `parseDay`, else the start
// of `day`.
QDateTime referenceDay(const QuickAddState& state, const QDateTime& day, const Calendar& calendar);
// The raw (untrimmed) title read against the reference day.
DueFromTitle::Result reading(const QuickAddState& state, const QDateTime& day, const Calendar& calendar);
// 23:59 on the calendar's clock marks a day without a time of day.
bool isAllDayMarker(const QDateTime& date, const Calendar& calendar);
// The length the form's own times give, never under 15 minutes.
qint64 lengthSeconds(const QuickAddState& state);

// The span the form describes: none when nothing is due, for time slots,
// for a whole day (by switch or by a day-only title date).
std::optional<CalendarInterval> formInterval(const QuickAddState& state, const QDateTime& day,
                                             const Calendar& calendar);
// A short clock text of the desktop's locale; with a calendar draft and a
// span, "14:30–15:30".
QString timeText(const QDateTime& date, const std::optional<CalendarInterval>& interval, bool hasDraft,
                 const Calendar& calendar, const QLocale& locale = QLocale::system());
// "Tue, March 3 · 2:30 PM", "… · All day" or "No due date", the day and
// clock as the desktop's locale writes them.
QString whenText(const QuickAddState& state, const QDateTime& day, bool hasDraft, const Calendar& calendar,
                 const QLocale& locale = QLocale::system());

// Every list of the schedule keeps the slot rules (none is valid).
bool scheduleValid(const std::optional<Schedule>& schedule);
bool canSave(const QuickAddState& state, const QDateTime& day, const Calendar& calendar);

// The new-item record a save stores, or the text that stops it.
struct Record {
    std::optional<SyncMutations::NewItem> item;
    std::optional<QString> failure;
};
// `openedWithStart`: the form was opened for a time, so a task gets a start
// too. `pixelWorld`: the island places are on.
Record record(const QuickAddState& state, const QDateTime& day, bool openedWithStart, bool pixelWorld,
              const Calendar& calendar);

// The title trimmed of spaces and tabs at both ends, then the dictated
// text, joined by one space where both are present.
QString appendedTitle(const QString& title, const QString& dictated);
// A new start keeps the span's length, at least 15 minutes: the new start and end.
std::pair<QDateTime, QDateTime> movedStart(const QDateTime& time, const QDateTime& endTime, const QDateTime& start);
// The first start of a form: the given start, else 09:00 of the day (the day
// itself when that clock time does not exist).
QDateTime firstStart(const std::optional<QDateTime>& initialStart, const QDateTime& day, const Calendar& calendar);

}  // namespace QuickAddRules
