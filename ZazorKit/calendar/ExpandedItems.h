#pragma once

#include "ZazorKit/calendar/CalendarEntry.h"
#include "ZazorKit/calendar/CalendarExpand.h"
#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

#include <optional>

// The calendar entries of a list of items, as CalendarExpand::entries makes
// them, with each item's own entries kept between calls: a call expands
// again only the items that changed since the last, and those that repeat
// (whose rows move with `now`). A new window, scope or zone expands all.
// A long day whose rows are rebuilt after every change of one item so
// costs a comparison per item, not an expansion.
//
// It keeps copies of the items, not the list: whoever hands a list over
// stays its only holder, and may change it without copying it.
class ExpandedItems {
public:
    QList<CalendarEntry> entries(const QList<Item>& items, const QDateTime& from, const QDateTime& to,
                                 const QDateTime& now, const CalendarExpand::Scope& scope, const QTimeZone& zone);
    // Copies of the items of the last call, in their order (each id once).
    QList<Item> items() const;

private:
    struct Window {
        QDateTime from;
        QDateTime to;
        CalendarExpand::Scope scope;
        QTimeZone zone;
        bool operator==(const Window&) const = default;
    };
    struct Kept {
        Item item;
        QList<CalendarEntry> entries;
        quint64 call = 0;
    };

    std::optional<Window> window_;
    QHash<QString, Kept> kept_;
    // The ids of the last call's items, in their order.
    QStringList order_;
    quint64 call_ = 0;
};
