#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Item.h"
#include "api/records/WireWords.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The one-tap reminders: in an hour, this morning, this evening, tomorrow
// morning.
class QuickReminder
{
public:
    enum Case { inHour, thisMorning, thisEvening, tomorrowMorning };

    static constexpr int morningHour = 9;
    static constexpr int eveningHour = 19;

    constexpr QuickReminder(Case value) : m_value(value) {}
    constexpr operator Case() const { return m_value; }

    static std::optional<QuickReminder> fromRaw(const QString& raw);
    static QList<QuickReminder> allCases();

    QString rawValue() const;
    QString id() const { return rawValue(); }
    QString title() const;
    // Nothing when the preset does not apply now (this morning after 9:00).
    std::optional<QDateTime> date(const QDateTime& now, const Calendar& calendar) const;
    // The date kept before the item's next time that day (not for inHour).
    std::optional<QDateTime> date(const Item& item, const QDateTime& now, const Calendar& calendar) const;

private:
    Case m_value;
};

constexpr std::array<std::pair<QuickReminder::Case, const char*>, 4> wireWords(QuickReminder::Case)
{
    return {{{QuickReminder::inHour, "inHour"},
             {QuickReminder::thisMorning, "thisMorning"},
             {QuickReminder::thisEvening, "thisEvening"},
             {QuickReminder::tomorrowMorning, "tomorrowMorning"}}};
}

inline size_t qHash(QuickReminder reminder, size_t seed = 0)
{
    return ::qHash(int(QuickReminder::Case(reminder)), seed);
}
