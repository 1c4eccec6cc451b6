#pragma once

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

class MonthGridModel;
class QLabel;
class QTableView;
class QToolButton;

// The graphical date picker of forms: the month's title with arrows to the
// previous and next month over a grid of its days under their weekday heads
// (from the interface language's first day of the week), in the program's
// own colours, with no week numbers. Clicking a day, or moving to it with
// the grid's own keys, chooses it.
class GraphicalDatePicker : public QWidget {
    Q_OBJECT
public:
    explicit GraphicalDatePicker(QWidget* parent = nullptr);

    QDate selectedDate() const { return selected_; }
    // Chooses the day and shows its month; a day before the minimum is
    // replaced by the minimum.
    void setSelectedDate(const QDate& day);
    // Days before it cannot be chosen; invalid for none.
    void setMinimumDate(const QDate& day);
    // The first day of the month on screen.
    QDate shownMonth() const;
    void showMonth(const QDate& day);
    // The weeks begin on this day instead of the interface language's first.
    void setFirstDayOfWeek(Qt::DayOfWeek day);

    QTableView* grid() const { return grid_; }
    MonthGridModel* model() const { return model_; }

Q_SIGNALS:
    void selectionChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void choose(const QModelIndex& index);
    void refresh();

    MonthGridModel* model_;
    QLabel* title_;
    QToolButton* previous_;
    QToolButton* next_;
    QTableView* grid_;
    QDate selected_;
    QDate minimum_;
};
