#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/WireWords.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The one-tap due dates: today, tomorrow and next week, each at the end of
// its day (23:59:59).
class QuickDue
{
public:
    enum Case { today, tomorrow, nextWeek };

    constexpr QuickDue(Case value) : m_value(value) {}
    constexpr operator Case() const { return m_value; }

    static std::optional<QuickDue> fromRaw(const QString& raw);
    static QList<QuickDue> allCases();

    QString rawValue() const;
    QString id() const { return rawValue(); }
    QString title() const;
    // Next week is the first day of the coming week, never today.
    QDateTime date(const QDateTime& now, const Calendar& calendar) const;
    // The abbreviated weekday name of date(), in the interface language.
    QString weekdayHint(const QDateTime& now, const Calendar& calendar) const;

private:
    Case m_value;
};

constexpr std::array<std::pair<QuickDue::Case, const char*>, 3> wireWords(QuickDue::Case)
{
    return {{{QuickDue::today, "today"}, {QuickDue::tomorrow, "tomorrow"}, {QuickDue::nextWeek, "nextWeek"}}};
}

inline size_t qHash(QuickDue due, size_t seed = 0)
{
    return ::qHash(int(QuickDue::Case(due)), seed);
}
