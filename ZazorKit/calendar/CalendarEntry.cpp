/*
 * Builds a calendar row from the service's row and hashes rows for use as keys. The hash takes in
 * the same fields that the defaulted equality compares, so equal rows hash alike.
 */
#include "ZazorKit/calendar/CalendarEntry.h"

#include "api/records/HashFeed.h"
#include "api/schema/Schemas/CalendarEntry.h"

CalendarEntry CalendarEntry::fromServer(const Components::Schemas::CalendarEntry& row)
{
    using Guest = Components::Schemas::CalendarEntry::GuestPayload::StatusPayload;
    CalendarEntry entry;
    entry.key = row.key;
    entry.itemId = row.itemId;
    entry.title = row.title;
    entry.type = toRaw(row._type);
    entry.spaceId = row.spaceId;
    entry.done = row.done;
    entry.startAt = row.startAt;
    entry.dueAt = row.dueAt;
    entry.recurring = row.recurring;
    entry.current = row.current;
    entry.slot = row.slot.value_or(false);
    entry.booked = row.booked;
    // Both booking fields are set together or both stay empty.
    if (row.booking) {
        entry.bookingId = row.booking->id;
        entry.bookingHost = row.booking->hostName;
    }
    entry.important = row.important;
    // Other kinds of assignee are dropped; the order is kept and counts when rows are compared.
    for (const auto& assignee : row.assignees) {
        if (assignee.kind == Components::Schemas::Assignee::KindPayload::user)
            entry.assigneeUserIds.append(assignee.id);
    }
    // A guest part outweighs a has-guests flag of false, while the flag alone can't mark the row
    // declined.
    entry.isGuestEvent = row.guest ? true : row.hasGuests.value_or(false);
    entry.declinedAsGuest = row.guest && row.guest->status == Guest::declined;
    entry.occurrenceAt = row.occurrenceAt;
    entry.version = row.version;
    return entry;
}

size_t qHash(const CalendarEntry& e, size_t seed)
{
    // A field may be left out at the cost of more collisions, but one that equality ignores must
    // not be added.
    HashFeed feed(seed);
    feed.add(e.key).add(e.itemId).add(e.title).add(e.type).add(e.spaceId).add(e.done).add(e.startAt).add(e.dueAt);
    feed.add(e.recurring).add(e.current).add(e.slot).add(e.booked).add(e.bookingId).add(e.bookingHost);
    feed.add(e.important).add(e.assigneeUserIds).add(e.declinedAsGuest).add(e.isGuestEvent).add(e.occurrenceAt);
    feed.add(e.version);
    return feed.value();
}
