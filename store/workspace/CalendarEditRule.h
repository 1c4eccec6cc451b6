#pragma once

#include "api/records/CalendarEdit.h"
#include "api/records/Item.h"

#include <QtCore/QDateTime>

#include <optional>

// Which calendar edits of a repeating item move one of its occurrences, and
// where they move it. An edit of scope "all" moves every occurrence, "one"
// only the occurrence it names, and any other scope ("future") the one it
// names and all later ones. The edits apply in list order.
class CalendarEditRule {
public:
    struct Occurrence {
        QDateTime dueAt;
        std::optional<QDateTime> startAt;
    };

    static bool applies(const CalendarEdit& edit, const QDateTime& occurrence);
    // The occurrence the series has at `occurrence`, moved by every edit
    // that applies: the due time by each shift, the start by each edit's
    // duration (an edit without one leaves no start).
    static Occurrence moved(const Item& item, const QDateTime& occurrence);
    // `occurrence` shifted by the edits that apply; starts are not looked at.
    // In milliseconds since 1970, as the shifts may hold fractions.
    static double shiftedMSecs(const Item& item, const QDateTime& occurrence);
};
