#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// One row of the calendar: one dated appearance of an item (a plain dated
// item, an occurrence of a repeating one, or one time slot of a schedule).
// Rows with the same key are the same calendar row.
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
};
