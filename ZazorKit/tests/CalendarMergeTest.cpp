/*
 * Checks how rows made on the device and rows sent by the service become one calendar list, and
 * how a decoded service row turns into a CalendarEntry. CalendarExpand::merge takes the local
 * rows, the server rows and the ids of the items the device claims. Rows are matched by key, and
 * the claimed ids decide which unmatched server rows may still be added. The result is in due
 * order, with each key once.
 */
#include "ZazorKit/calendar/CalendarEntry.h"
#include "ZazorKit/calendar/CalendarExpand.h"
#include "ZazorKit/tests/CalendarTestSupport.h"
#include "api/client/JsonReader.h"
#include "api/schema/Schemas/CalendarEntry.h"

#include <gtest/gtest.h>

namespace calendar_merge_tests {

using namespace calendar_test;

CalendarEntry row(const char* key, const char* itemId, const char* due)
{
    CalendarEntry entry;
    entry.key = QString::fromLatin1(key);
    entry.itemId = QString::fromLatin1(itemId);
    // The title repeats the item id, so a test can tell which copy of a row survived.
    entry.title = entry.itemId;
    entry.type = QStringLiteral("event");
    entry.spaceId = QStringLiteral("s1");
    entry.dueAt = at(due);
    return entry;
}

TEST(CalendarMerge, TheDevicesRowsWinAndTakeWhatOnlyTheServiceKnows)
{
    // The device moved a1's occurrence (an edit not yet synced): its own time stays.
    CalendarEntry moved = row("a1:2025-03-03T09:00:00.000Z", "a1", "2025-03-03T11:00:00Z");
    CalendarEntry stale = row("a1:2025-03-03T09:00:00.000Z", "a1", "2025-03-03T09:00:00Z");
    // stale has the key of moved, so it adds no row. Its booked count and guest flag fill in the
    // local row; its title, due time and declined flag are not taken over.
    stale.booked = 2;
    stale.isGuestEvent = true;
    stale.declinedAsGuest = true;
    stale.title = QStringLiteral("old title");
    // A second server row with the same key; the first one counts, so booked ends as 2 and not 5.
    CalendarEntry again = stale;
    again.booked = 5;

    // Rows of a1 the device did not make: a booking and a completed
    // occurrence stay, a plain occurrence does not.
    CalendarEntry booking = row("bk1", "a1", "2025-03-04T10:00:00Z");
    booking.bookingId = QStringLiteral("b1");
    CalendarEntry doneBefore = row("a1:2025-03-02T09:00:00.000Z", "a1", "2025-03-02T09:00:00Z");
    doneBefore.done = true;
    doneBefore.recurring = true;
    const CalendarEntry elsewhere = row("a1:2025-03-05T09:00:00.000Z", "a1", "2025-03-05T09:00:00Z");
    // d1 was deleted on the device: it is still claimed, so its server rows go.
    const CalendarEntry deleted = row("d1:2025-03-03T08:00:00.000Z", "d1", "2025-03-03T08:00:00Z");
    // An item only the service has, and a local row at the same due time.
    const CalendarEntry guestEvent = row("g1", "g1", "2025-03-03T11:00:00Z");
    const CalendarEntry local2 = row("a2:2025-03-03T11:00:00.000Z", "a2", "2025-03-03T11:00:00Z");

    // Of the seven server rows, stale and again match a local key, elsewhere and deleted are plain
    // rows of claimed items and go, and three are added to the two local rows. Three rows share
    // the due time 11:00 on 3 March and come out in key order.
    const QList<CalendarEntry> merged =
        CalendarExpand::merge({moved, local2}, {stale, again, booking, doneBefore, elsewhere, deleted, guestEvent},
                              {"a1", "a2", "d1"});
    EXPECT_EQ(each(merged, &CalendarEntry::key), QStringList({"a1:2025-03-02T09:00:00.000Z", "a1:2025-03-03T09:00:00.000Z",
                                         "a2:2025-03-03T11:00:00.000Z", "g1", "bk1"}));
    const CalendarEntry& kept = merged[1];
    EXPECT_EQ(kept.dueAt, at("2025-03-03T11:00:00Z"));
    EXPECT_EQ(kept.title, "a1");
    EXPECT_EQ(kept.booked, 2);
    EXPECT_TRUE(kept.isGuestEvent);
    EXPECT_FALSE(kept.declinedAsGuest);
    // No server row has this key, so there was nothing to fill in.
    EXPECT_FALSE(merged[2].booked);
}

TEST(CalendarMerge, WithoutLocalItemsEveryServerRowStaysOnceInDueOrder)
{
    const CalendarEntry late = row("k2", "a1", "2025-03-03T12:00:00Z");
    const CalendarEntry early = row("k1", "a1", "2025-03-03T08:00:00Z");
    CalendarEntry twice = early;
    twice.title = QStringLiteral("second copy");
    const QList<CalendarEntry> merged = CalendarExpand::merge({}, {late, early, twice}, {});
    EXPECT_EQ(each(merged, &CalendarEntry::key), QStringList({"k1", "k2"}));
    EXPECT_EQ(merged[0].title, "a1");
    // Local rows are sorted and freed of repeats in the same way.
    EXPECT_EQ(CalendarExpand::merge({late, early, late}, {}, {"a1"}), QList<CalendarEntry>({early, late}));
}

TEST(CalendarMerge, ServerRowsBecomeCalendarRows)
{
    const auto decoded = Components::Schemas::CalendarEntry::fromJson(JsonReader::parse(
        R"({"key":"k","itemId":"a1","title":"Swim","type":"wish","spaceId":"s1","done":false,
        "dueAt":"2025-03-03T09:00:00Z","recurring":true,"current":false,"booking":{"id":"b1"},
        "guest":{"status":"going"},"hasGuests":false,"important":true,"version":7,
        "assignees":[{"kind":"person","id":"p1"},{"kind":"user","id":"u2"}]})"));
    const CalendarEntry entry = CalendarEntry::fromServer(decoded);
    EXPECT_EQ(entry.type, "wish");
    EXPECT_FALSE(entry.slot);
    EXPECT_EQ(entry.bookingId, "b1");
    EXPECT_FALSE(entry.bookingHost);
    // Only assignees of kind "user" are kept; the person p1 is left out.
    EXPECT_EQ(entry.assigneeUserIds, QStringList({"u2"}));
    // A guest part wins over the has-guests flag; going is not declined.
    EXPECT_TRUE(entry.isGuestEvent);
    EXPECT_FALSE(entry.declinedAsGuest);
    EXPECT_EQ(entry.version, 7);
    EXPECT_FALSE(entry.occurrenceAt);

    auto declined = decoded;
    declined.guest->status = Components::Schemas::CalendarEntry::GuestPayload::StatusPayload::declined;
    EXPECT_TRUE(CalendarEntry::fromServer(declined).declinedAsGuest);
    // With the guest part gone the flag alone decides: true makes a guest event, an absent flag
    // does not.
    auto hosted = decoded;
    hosted.guest.reset();
    hosted.hasGuests = true;
    hosted.slot = true;
    EXPECT_TRUE(CalendarEntry::fromServer(hosted).isGuestEvent);
    EXPECT_TRUE(CalendarEntry::fromServer(hosted).slot);
    hosted.hasGuests.reset();
    EXPECT_FALSE(CalendarEntry::fromServer(hosted).isGuestEvent);

    CalendarEntry other = entry;
    // The version takes part in both equality and hash, so a row that differs in nothing else
    // still counts as changed.
    other.version = 8;
    EXPECT_NE(other, entry);
    EXPECT_NE(qHash(other), qHash(entry));
}

} // namespace calendar_merge_tests
