#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Recurrence.h"
#include "api/records/WireWords.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The six ready-made repetitions and the one-line description of any
// repetition ("Every 2 weeks: Mon, Thu, 10 times"), in the current
// interface language.
class RepeatPreset
{
public:
    enum Case { never, daily, weekdays, weekly, monthly, yearly };

    constexpr RepeatPreset(Case value) : m_value(value) {}
    constexpr operator Case() const { return m_value; }

    static std::optional<RepeatPreset> fromRaw(const QString& raw);
    static QList<RepeatPreset> allCases();

    QString rawValue() const;
    QString id() const { return rawValue(); }
    QString title() const;
    // The repetition the preset stands for; none for `never`.
    std::optional<Recurrence> rule() const;

    // The preset a stored repetition is (freq, interval and the set of
    // weekdays compared), `never` for none, or nothing.
    static std::optional<RepeatPreset> matching(const std::optional<Recurrence>& recurrence);
    // An `until` date is written as day and month in the calendar's time zone.
    static QString describe(const Recurrence& recurrence, const Calendar& calendar = Calendar::current());
    // The plural unit word of a frequency ("days", "weeks", ...).
    static QString unitTitle(Recurrence::Freq freq);
    // A count of the frequency's units, its noun agreeing with the count
    // ("1 week", "3 weeks").
    static QString intervalText(Recurrence::Freq freq, qint64 count);

private:
    Case m_value;
};

constexpr std::array<std::pair<RepeatPreset::Case, const char*>, 6> wireWords(RepeatPreset::Case)
{
    return {{{RepeatPreset::never, "never"},
             {RepeatPreset::daily, "daily"},
             {RepeatPreset::weekdays, "weekdays"},
             {RepeatPreset::weekly, "weekly"},
             {RepeatPreset::monthly, "monthly"},
             {RepeatPreset::yearly, "yearly"}}};
}

inline size_t qHash(RepeatPreset preset, size_t seed = 0)
{
    return ::qHash(int(RepeatPreset::Case(preset)), seed);
}
