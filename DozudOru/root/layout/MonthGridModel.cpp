/*
 * Maps the cells of a seven-column table to the days of one month and back. The first of the month
 * and the weekday that opens a week fix the number of leading blanks, and the row count and both
 * mappings follow from it. Data and flags go through the same cell-to-date step, so a blank cell
 * yields neither. Changes that move days between cells reset the model; the others only announce
 * changed data.
 */
#include "DozudOru/root/layout/MonthGridModel.h"

#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"

MonthGridModel::MonthGridModel(QObject* parent)
    : QAbstractTableModel(parent), first_(QDate::currentDate().addDays(1 - QDate::currentDate().day())),
      today_(QDate::currentDate()), firstDay_(L10n::formattingLocale().firstDayOfWeek())
{
}

void MonthGridModel::setMonth(const QDate& day)
{
    const QDate first(day.year(), day.month(), 1);
    // An invalid day gives an invalid first and is ignored. Another day of the month already shown
    // causes no reset, so views keep their current cell.
    if (!first.isValid() || first == first_)
        return;
    beginResetModel();
    first_ = first;
    // A pinned weekday wins; without one the locale is read again at each change of month.
    firstDay_ = pinnedFirstDay_.value_or(L10n::formattingLocale().firstDayOfWeek());
    endResetModel();
}

void MonthGridModel::setFirstDayOfWeek(Qt::DayOfWeek day)
{
    // Stored even when the weeks already begin on this day, so that a later setMonth() cannot go
    // back to the locale's.
    pinnedFirstDay_ = day;
    if (firstDay_ == day)
        return;
    beginResetModel();
    firstDay_ = day;
    endResetModel();
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// The day is not checked against the month or the minimum: one outside the month marks no cell,
// and an invalid date clears the choice.
void MonthGridModel::setSelected(const QDate& day)
{
    if (day == selected_)
        return;
    selected_ = day;
    changedAll();
}

void MonthGridModel::setMinimum(const QDate& day)
{
    minimum_ = day;
    changedAll();
}

void MonthGridModel::setToday(const QDate& day)
{
    today_ = day;
    changedAll();
}

void MonthGridModel::changedAll()
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int MonthGridModel::lead() const
{
    // Adding 7 keeps the remainder from going negative: a month starting on Wednesday (3) in weeks
    // from Sunday (7) gives (3 - 7 + 7) % 7 = 3 blanks.
    return (first_.dayOfWeek() - int(firstDay_) + 7) % 7;
}

int MonthGridModel::weekdayOf(int column) const
{
    // With Sunday (7) first, column 0 gives 7 and column 1 wraps to 1, Monday.
    return (int(firstDay_) - 1 + column) % 7 + 1;
}

int MonthGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // Rounds up to whole weeks: 3 blanks and 31 days make 34 cells, so 5 rows.
    return (lead() + first_.daysInMonth() + 6) / 7;
}

int MonthGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 7;
}

QDate MonthGridModel::dateAt(const QModelIndex& index) const
{
    const int day = index.row() * 7 + index.column() - lead() + 1;
    if (!index.isValid() || day < 1 || day > first_.daysInMonth())
        return {};
    return first_.addDays(day - 1);
}

QModelIndex MonthGridModel::indexOf(const QDate& day) const
{
    if (!day.isValid() || day.year() != first_.year() || day.month() != first_.month())
        return {};
    // Inverse of dateAt(): with 3 blanks the 10th is cell 12, row 1, column 5.
    const int cell = lead() + day.day() - 1;
    return index(cell / 7, cell % 7);
}

QVariant MonthGridModel::data(const QModelIndex& index, int role) const
{
    const QDate day = dateAt(index);
    if (!day.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: return L10n::Formatter().number(day.day());
    case Qt::AccessibleTextRole: return L10n::Formatter().fullDate(day);
    case DateRole: return day;
    case TodayRole: return day == today_;
    case ChosenRole: return day == selected_;
    default: return {};
    }
}

QVariant MonthGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= 7)
        return {};
    const L10n::Formatter formatter;
    switch (role) {
    case Qt::DisplayRole: return formatter.weekdayName(weekdayOf(section), L10n::Formatter::Length::abbreviated, true);
    case Qt::AccessibleTextRole: return formatter.weekdayName(weekdayOf(section), L10n::Formatter::Length::full, true);
    default: return {};
    }
}

Qt::ItemFlags MonthGridModel::flags(const QModelIndex& index) const
{
    const QDate day = dateAt(index);
    if (!day.isValid())
        return Qt::NoItemFlags;
    // The minimum day itself can be chosen; without a valid minimum there is no lower bound.
    if (minimum_.isValid() && day < minimum_)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
