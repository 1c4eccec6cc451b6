#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The local notifications planned for the user's items: one reminder per
// item whose reminder time lies ahead, and a morning summary for each of the
// next days. Texts are in the current interface language.
namespace ReminderPlan {

struct Entry {
    // The item's id, or "morning:" and the day key for a summary.
    QString id;
    QDateTime fireAt;
    QString title;
    QString body;
    bool operator==(const Entry&) const = default;
};

// Item reminders the scheduler asks for.
inline constexpr int limit = 60;
// 09:00, in minutes after midnight.
inline constexpr int summaryAtDefault = 540;

// At most `limit` reminders, earliest first; `recipient` keeps only the items
// that remind that user. Due labels are read in `calendar`.
QList<Entry> entries(const QList<Item>& items, const std::optional<QString>& recipient,
                     const QDateTime& now, int limit, const Calendar& calendar = Calendar::current());

// At most seven morning summaries at `at` minutes after midnight, from today
// while its time is ahead.
QList<Entry> mornings(const QList<Item>& items, const QString& recipient, int at, const QDateTime& now,
                      const Calendar& calendar);

} // namespace ReminderPlan
