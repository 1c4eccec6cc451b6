/*
 * Keeps one reminder row of each sort per booking id and reuses it when the screen builds its
 * cards again. Call keep before the old cards are deleted, then time and messenger while the new
 * ones are filled. The hashes hold QPointers, so a row destroyed elsewhere reads as null and is
 * made anew.
 */
#include "DozudOru/booking/pages/BookingReminderRows.h"

#include "DozudOru/booking/reminders/BookingReminderTime.h"
#include "DozudOru/booking/reminders/TelegramRemindRow.h"

namespace booking_reminder_rows {

template <class Row> void keepListed(QHash<QString, QPointer<Row>>& rows, const QSet<QString>& listed, QWidget& owner)
{
    for (auto it = rows.begin(); it != rows.end();) {
        // Moving a row to the owner saves it from being deleted with its old card. With rows a and
        // b and only a listed, a moves and b goes; an entry whose row is already gone is dropped
        // even if listed.
        if (*it && listed.contains(it.key())) {
            (*it)->setParent(&owner);
            ++it;
            continue;
        }
        // Later: the row may be the one whose task led to this rebuild.
        if (*it)
            (*it)->deleteLater();
        // erase returns the next entry, so the loop steps forward itself only for rows it keeps.
        it = rows.erase(it);
    }
}

}  // namespace booking_reminder_rows

BookingReminderRows::BookingReminderRows(QWidget& owner, BookingClient client, Save save, Change change)
    : owner_(owner), client_(client), save_(std::move(save)), change_(std::move(change))
{
}

void BookingReminderRows::keep(const QSet<QString>& listed)
{
    booking_reminder_rows::keepListed(times_, listed, owner_);
    booking_reminder_rows::keepListed(messengers_, listed, owner_);
}

BookingReminderTime* BookingReminderRows::time(const Components::Schemas::Booking& booking)
{
    // Adds a null entry for a new id, which the code below fills through the reference.
    QPointer<BookingReminderTime>& row = times_[booking.id];
    if (row) {
        row->setMinutes(booking.reminderMinutes);
        return row;
    }
    // The function holds copies of save_ and the id, not this object, so it does not depend on how
    // long this object lives.
    row = new BookingReminderTime(booking.reminderMinutes,
                                  [save = save_, id = booking.id](qint64 minutes) { return save(id, minutes); });
    return row;
}

TelegramRemindRow* BookingReminderRows::messenger(const Components::Schemas::Booking& booking)
{
    QPointer<TelegramRemindRow>& row = messengers_[booking.id];
    // A booking that leaves the value out counts as off.
    const bool enabled = booking.remindTelegram.value_or(false);
    if (row) {
        row->setEnabledValue(enabled);
        return row;
    }
    row = new TelegramRemindRow(client_, enabled, true,
                                [change = change_, id = booking.id](bool on) { return change(id, on); });
    return row;
}
