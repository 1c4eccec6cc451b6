#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtCore/QDate>

#include <optional>

// One month as a grid of weeks: seven columns from the locale's first day of
// the week, one row per week the month touches. Cells outside the month are
// empty; a day before the minimum is shown but cannot be chosen. The column
// heads are the weekdays, short on screen and whole for screen readers.
class MonthGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { DateRole = Qt::UserRole + 1, TodayRole, ChosenRole };

    explicit MonthGridModel(QObject* parent = nullptr);

    // Any day of the month to show.
    void setMonth(const QDate& day);
    QDate month() const { return first_; }
    void setSelected(const QDate& day);
    void setMinimum(const QDate& day);
    void setToday(const QDate& day);
    // Begins the weeks on this day rather than on the interface language's
    // first day, for a grid that must match another calendar's weeks.
    void setFirstDayOfWeek(Qt::DayOfWeek day);
    // The cell of a day of the shown month; invalid for any other day.
    QModelIndex indexOf(const QDate& day) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The ISO weekday (1 = Monday) of a column.
    int weekdayOf(int column) const;

private:
    QDate dateAt(const QModelIndex& index) const;
    // Columns of blank cells before the month's first day.
    int lead() const;
    void changedAll();

    QDate first_;
    QDate selected_;
    QDate minimum_;
    QDate today_;
    Qt::DayOfWeek firstDay_;
    std::optional<Qt::DayOfWeek> pinnedFirstDay_;
};
