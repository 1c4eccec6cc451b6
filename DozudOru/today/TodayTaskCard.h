#pragma once

#include "DozudOru/today/TodayItemsSection.h"

#include "api/records/Space.h"

#include <chrono>
#include <functional>

class IslandTaskRow;
class QPushButton;

// A card of the Today board's tasks: one island task row per item, with
// the island and place it lies in under its title and no divider under the
// last row, then, for a long run handed over a page at a time, a link that
// asks for the next page. A task shown before keeps its row, changed in
// place and moved to its new place; only new tasks get rows of their own.
//
// Object names: the card's own, "<name>.more" for the link.
class TodayTaskCard : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const Item&)> toggle;
        std::function<void(const Item&)> open;
        // None: the run is shown whole.
        std::function<void()> more;
    };

    // With a budget, the rows new to the card are made a few a turn: those
    // made within `rowsBudget`, the others on the next turns (a long page
    // would hold the window for the whole of its build and first layout).
    TodayTaskCard(const QString& objectName, const TodayItemsSection::Inputs& rows, QList<Space> spaces, AppData& data,
                  Actions actions, QWidget* parent = nullptr, std::chrono::milliseconds rowsBudget = {});

    void setInputs(const TodayItemsSection::Inputs& rows, const QList<Space>& spaces,
                   std::chrono::milliseconds rowsBudget = {});
    // The ids of the tasks shown, in their order (those whose rows are made).
    QStringList shownIds() const;
    QPushButton* moreButton() const { return more_; }

    // Places the rows for the tasks it shows, making new ones within its budget.
    void placeRows();

private:
    IslandTaskRow* makeRow(const Item& item, const QString& whereLine, bool showsDivider);
    void refreshMore();

    TodayItemsSection::Inputs rows_;
    QList<Space> spaces_;
    AppData& data_;
    Actions actions_;
    QWidget* card_;
    QList<IslandTaskRow*> taskRows_;
    QPushButton* more_;
    std::chrono::milliseconds rowsBudget_;
};
