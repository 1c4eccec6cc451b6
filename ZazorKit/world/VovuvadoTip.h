#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>

#include <optional>

class Calendar;
struct Item;

// The mascot's tip: which overdue one-off task to point at, and when the
// next morning is (to move the task there).
namespace VovuvadoTip {

struct Entry {
    bool open = false;
    std::optional<QDateTime> due;
    bool plain = false;  // no repeat rule, no start time, no schedule
};

Entry entryOf(const Item& item);
// The open, plain entry due earliest strictly before `now`; the first of
// equal ones.
std::optional<qsizetype> pick(const QList<Entry>& entries, const QDateTime& now);
std::optional<Item> pick(const QList<Item>& items, const QDateTime& now);

// 09:00 on the calendar day after the day of `date`.
QDateTime nextMorning(const QDateTime& date, const Calendar& calendar);

}  // namespace VovuvadoTip
