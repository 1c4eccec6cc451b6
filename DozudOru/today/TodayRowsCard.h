#pragma once

#include <QtWidgets/QWidget>

#include <chrono>
#include <functional>

class QVBoxLayout;
class TodayRowsReach;

// A card of the Today board (or a run of rows of the Today list) that holds
// a whole run of rows but makes them
// only as far as the scroll area around it shows (and half a screen
// beyond): the rows further down keep their place as blank card, and are
// made as scrolling or a taller window brings them near. A row shown before
// keeps its widget, changed in place and moved to its new place; only new
// rows are made. Rows are made a few a turn: those made within the budget
// (or a share of a frame without one), the others on the next turns, since
// a long run would hold the window for the whole of its build and first
// layout.
//
// A subclass tells the rows apart by a key and makes and changes them; it
// calls placeRows() once it is set up.
//
// Object names: "<name>.unmade" for the place of the rows not made yet.
class TodayRowsCard : public QWidget {
    Q_OBJECT
public:
    // Places the rows in reach (and the first `atLeast`), making new ones
    // within its budget.
    void placeRows(qsizetype atLeast = 0);
    // The keys of the rows made, in their order.
    QStringList shownKeys() const;

protected:
    // What the rows stand on: the board's card, or nothing of their own
    // with `spacing` between them (a section of the Today list).
    enum class Frame { card, plain };

    // `reveal` asks for the run's first `rows`, when the card comes to show
    // more than it was handed of a run handed over in part.
    TodayRowsCard(const QString& objectName, std::function<void(qsizetype rows)> reveal,
                  std::chrono::milliseconds rowsBudget, QWidget* parent, Frame frame = Frame::card, int spacing = 0);

    // The rows handed over, and those beyond them not handed over yet.
    virtual qsizetype handedRows() const = 0;
    virtual qsizetype hiddenRows() const { return 0; }
    virtual QString rowKey(qsizetype at) const = 0;
    // A kept row shows the row at `at` now; false when it is to be made anew.
    virtual bool updateRow(QWidget* row, qsizetype at, bool showsDivider) = 0;
    // A new row for `at`, a child of card().
    virtual QWidget* makeRow(qsizetype at, bool showsDivider) = 0;
    // Where the keyboard lands on a row reached from the blank card.
    virtual QWidget* firstStop(QWidget* row) const;

    void setRowsBudget(std::chrono::milliseconds budget) { rowsBudget_ = budget; }
    QWidget* card() const { return card_; }
    // The rows made, in their order.
    const QList<QWidget*>& madeRows() const { return rows_; }

private:
    // How many rows reach as far as the scroll area shows, counting `made`
    // rows made already and those beyond at the rows' usual height; every
    // row handed over without a scroll area.
    qsizetype rowsInReach(qsizetype made) const;
    // The place left for the rows not made, and the ask for more of them.
    void reserveUnmade();
    // On the next turn, when the rows in reach are not all made.
    void checkReach();
    // Keyboard focus that reaches the unmade rows goes on to the next one.
    void focusUnmade(bool forward);

    QVBoxLayout* stack() const;

    std::function<void(qsizetype)> reveal_;
    std::chrono::milliseconds rowsBudget_;
    QWidget* card_;
    QWidget* unmade_;
    QList<QWidget*> rows_;
    QStringList keys_;
    TodayRowsReach* reach_;
    // A row's usual height with the space after it, from the first row made.
    int rowHeight_ = 0;
};
