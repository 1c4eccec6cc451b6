#pragma once

#include "ZazorKit/routes/Route.h"
#include "api/records/ActivityEntry.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

// "Completed today": what the user and the people around them finished
// since the morning, repeated completions of one task by one person folded
// into one row with a count; the first five rows, then a more/less toggle.
// A row opens the completed item.
class TodayActivitySection : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QList<ActivityEntry> activity;
        QList<FamilyCircle> circles;
        QList<Space> spaces;
        std::optional<QString> me;
        bool showsAll = false;
        // Entries past the list, counted but not read: each is a group of
        // its own (the guest's completions are of different items).
        qsizetype unheld = 0;

        bool operator==(const Inputs&) const = default;
    };

    TodayActivitySection(const Inputs& inputs, std::function<void(const Route&)> open,
                         std::function<void(bool)> setShowsAll, QWidget* parent = nullptr);
};
