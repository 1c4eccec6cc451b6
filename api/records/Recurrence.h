#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

struct RecurrencePatch;

// The repeat rule of an item. `freq`, `interval` and `byWeekday` make the
// rule; a different choice of them is a new rule, and withExtras() carries
// the other settings over from the rule it replaces.
struct Recurrence {
    enum class Freq { daily, weekly, monthly, yearly };

    // Every `interval` units of `freq`.
    struct Period {
        Freq freq = Freq::daily;
        qint64 interval = 1;

        bool operator==(const Period&) const = default;

        static Period fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    // Words of `missed`: a missed occurrence becomes a skip, or stays overdue.
    static inline const QString missedSkip = QStringLiteral("skip");
    static inline const QString missedOverdue = QStringLiteral("overdue");

    Freq freq = Freq::daily;
    qint64 interval = 1;
    // ISO weekday numbers, 1 Monday to 7 Sunday.
    std::optional<QList<qint64>> byWeekday{};
    std::optional<QDateTime> until{};
    // Number of occurrences; with `restartEvery`, the length of one course.
    std::optional<qint64> count{};
    // A new course starts this long after the start of the previous one.
    std::optional<Period> restartEvery{};
    // Start of the course from which restarts are counted.
    std::optional<QDateTime> start{};
    std::optional<QString> missed{};
    // Time-zone identifier in which the rule's days are counted.
    std::optional<QString> tz{};

    // The rule `base` becomes with an assistant's partial change; none when
    // neither names a frequency. A new frequency (or no base) starts the
    // series over: the interval and weekdays reset, the other settings carry
    // over. A count that ends up absent takes the restart period with it.
    static std::optional<Recurrence> merge(const std::optional<Recurrence>& base, const RecurrencePatch& patch);

    bool forgivesMiss() const { return missed == missedSkip; }
    // This rule's freq, interval and weekdays; each other setting is taken
    // from `other` where it has one and kept from this rule where it has none.
    Recurrence withExtras(const std::optional<Recurrence>& other) const;

    bool operator==(const Recurrence&) const = default;

    static Recurrence fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

constexpr std::array<std::pair<Recurrence::Freq, const char*>, 4> wireWords(Recurrence::Freq)
{
    return {{{Recurrence::Freq::daily, "daily"},
             {Recurrence::Freq::weekly, "weekly"},
             {Recurrence::Freq::monthly, "monthly"},
             {Recurrence::Freq::yearly, "yearly"}}};
}
