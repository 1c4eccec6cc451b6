#pragma once

#include "DozudOru/today/TodayItemsSection.h"

#include "api/records/Space.h"

#include <QtCore/QPointer>

#include <chrono>
#include <functional>

class IslandTaskRow;
class QAbstractScrollArea;

// A card of the Today board's tasks: one island task row per item, with
// the island and place it lies in under its title and no divider under the
// last row. The card holds the whole run, but makes rows only as far as the
// scroll area around it shows (and half a screen beyond): the rows further
// down keep their place as blank card, and are made as scrolling or a
// taller window brings them near. A task shown before keeps its row,
// changed in place and moved to its new place; only new tasks get rows of
// their own.
//
// Object names: the card's own, "<name>.unmade" for the place of the rows
// not made yet.
class TodayTaskCard : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const Item&)> toggle;
        std::function<void(const Item&)> open;
        // Asks for the run's first `rows` tasks, when the card comes to show
        // more than it was handed of a run handed over in part (`hidden`).
        std::function<void(qsizetype rows)> reveal;
    };

    // Rows are made a few a turn: those made within `rowsBudget` (or a
    // share of a frame without one), the others on the next turns (a long
    // run would hold the window for the whole of its build and first
    // layout).
    TodayTaskCard(const QString& objectName, const TodayItemsSection::Inputs& rows, QList<Space> spaces, AppData& data,
                  Actions actions, QWidget* parent = nullptr, std::chrono::milliseconds rowsBudget = {});

    void setInputs(const TodayItemsSection::Inputs& rows, const QList<Space>& spaces,
                   std::chrono::milliseconds rowsBudget = {});
    // The ids of the tasks shown, in their order (those whose rows are made).
    QStringList shownIds() const;

    // Places the rows for the tasks in reach (and the first `atLeast`),
    // making new ones within its budget.
    void placeRows(qsizetype atLeast = 0);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    IslandTaskRow* makeRow(const Item& item, const QString& whereLine, bool showsDivider);
    void watchScrollArea();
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

    TodayItemsSection::Inputs rows_;
    QList<Space> spaces_;
    AppData& data_;
    Actions actions_;
    QWidget* card_;
    QList<IslandTaskRow*> taskRows_;
    QWidget* unmade_;
    std::chrono::milliseconds rowsBudget_;
    QPointer<QAbstractScrollArea> scrollArea_;
    // A row's usual height, from the first row made.
    int rowHeight_ = 0;
    // The most rows asked for by `reveal`.
    qsizetype asked_ = 0;
};
