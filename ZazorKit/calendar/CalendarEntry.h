#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QTypeInfo>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace Components::Schemas {
struct CalendarEntry;
}

// One row of the calendar: one dated appearance of an item (a plain dated
// item, an occurrence of a repeating one, one time slot of a schedule, a
// booking or an event the user is a guest of). Rows with the same key are the
// same calendar row: the device keys its rows "<item id>:<due before edits>"
// (CalendarExpand), the service's rows keep the service's keys.
struct CalendarEntry {
    QString key;
    QString itemId;
    QString title;
    // "task", "shopping", "event", "wish" or "note".
    QString type;
    QString spaceId;
    bool done = false;
    std::optional<QDateTime> startAt;
    QDateTime dueAt;
    bool recurring = false;
    // The item's current occurrence.
    bool current = false;
    bool slot = false;
    std::optional<qint64> booked;
    std::optional<QString> bookingId;
    std::optional<QString> bookingHost;
    bool important = false;
    QStringList assigneeUserIds;
    bool declinedAsGuest = false;
    bool isGuestEvent = false;
    // The occurrence's due time before any edit moved it.
    std::optional<QDateTime> occurrenceAt;
    std::optional<qint64> version;

    const QString& id() const { return key; }

    bool operator==(const CalendarEntry&) const = default;

    // The row of the service's calendar page as the calendar shows it: a
    // guest part marks a guest event (declined when so answered), else the
    // row's own has-guests flag does.
    static CalendarEntry fromServer(const Components::Schemas::CalendarEntry& row);
};

// Its members move as plain bytes, so lists of entries grow without copying.
Q_DECLARE_TYPEINFO(CalendarEntry, Q_RELOCATABLE_TYPE);

size_t qHash(const CalendarEntry& entry, size_t seed = 0);
