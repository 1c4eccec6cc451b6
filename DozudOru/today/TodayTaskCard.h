#pragma once

#include "DozudOru/today/TodayItemsSection.h"

#include "api/records/Space.h"

#include <functional>

class IslandTaskRow;
class QPushButton;

// A card of the Today board's tasks: one island task row per item, with
// the island and place it lies in under its title and no divider under the
// last row, then, for a long run handed over a page at a time, a link that
// asks for the next page. The same tasks in the same order change in place.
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

    TodayTaskCard(const QString& objectName, const TodayItemsSection::Inputs& rows, QList<Space> spaces, AppData& data,
                  Actions actions, QWidget* parent = nullptr);

    void setInputs(const TodayItemsSection::Inputs& rows, const QList<Space>& spaces);
    // The ids of the tasks shown, in their order.
    QStringList shownIds() const;
    QPushButton* moreButton() const { return more_; }

private:
    void rebuild();
    void refreshMore();

    TodayItemsSection::Inputs rows_;
    QList<Space> spaces_;
    AppData& data_;
    Actions actions_;
    QWidget* card_;
    QList<IslandTaskRow*> taskRows_;
    QPushButton* more_;
};
