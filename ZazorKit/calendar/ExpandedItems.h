#pragma once

#include "ZazorKit/calendar/CalendarEntry.h"
#include "ZazorKit/calendar/CalendarExpand.h"
#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <optional>
#include <vector>

// The calendar entries of a list of items, as CalendarExpand::entries makes
// them, with each item's own entries kept between calls: a call expands
// again only the items that differ from the last call's, and those that
// repeat (whose rows move with `now`). A new window, scope or zone expands
// all. A long day whose rows are rebuilt after every change of one item so
// costs a comparison per item, not an expansion.
//
// It holds the last list it was handed (shared, not copied) to compare the
// next one with: its holder's next change of it copies it once.
class ExpandedItems {
public:
    QList<CalendarEntry> entries(const QList<Item>& items, const QDateTime& from, const QDateTime& to,
                                 const QDateTime& now, const CalendarExpand::Scope& scope, const QTimeZone& zone);
    // The items of the last call, in their order (each id once).
    QList<Item> items() const;
    // `items` with each id once, at its first place: the items a call
    // expands.
    static QList<Item> firstOfEachId(const QList<Item>& items);

private:
    struct Window {
        QDateTime from;
        QDateTime to;
        CalendarExpand::Scope scope;
        QTimeZone zone;
        bool operator==(const Window&) const = default;
    };

    // Where an item's entries stand in the entries of a call.
    struct Span {
        qsizetype first = 0;
        qsizetype count = 0;
    };

    // Whether each id of `items` comes after a greater one.
    static bool descending(const QList<Item>& items);

    std::optional<Window> window_;
    QList<Item> items_;
    // `items_` is in descending id order: `places_` is empty then.
    bool descending_ = true;
    // Where each id first stands in `items_`; the last call's entries (as it
    // returned them) and, at each place of `items_`, the item's among them
    // (none at the places of ids met before).
    QHash<QString, qsizetype> places_;
    QList<CalendarEntry> all_;
    std::vector<Span> spans_;
};
