#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHashFunctions>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The tallies of one date poll: counts per option over the participants,
// the option that leads, and who has not answered yet. Only participants
// count, each by their first answer to an option; a participant listed twice
// counts twice.
namespace DatePollMath {

// The words of the service's poll answers.
enum class Value { yes, maybe, no };

QString toRaw(Value value);
std::optional<Value> valueFromRaw(const QString& raw);
size_t qHash(Value value, size_t seed = 0);

struct Option {
    QString id;
    QDateTime start;
    bool operator==(const Option&) const = default;
};

struct Answer {
    QString userId;
    QString optionId;
    Value value = Value::yes;
    bool operator==(const Answer&) const = default;
};

// The counts of one option; yes + maybe + no + missing is the number of
// participants.
struct Tally {
    QString optionId;
    qint64 yes = 0;
    qint64 maybe = 0;
    qint64 no = 0;
    qint64 missing = 0;
    // A maybe weighs half a yes.
    qint64 score() const { return 2 * yes + maybe; }
    bool operator==(const Tally&) const = default;
};

// One per option, in option order.
QList<Tally> tally(const QList<Option>& options, const QStringList& participants, const QList<Answer>& answers);
// The fewest no answers, then the highest score, then the earliest start,
// then the first listed; none without options.
std::optional<QString> best(const QList<Option>& options, const QStringList& participants,
                            const QList<Answer>& answers);
// The participants without a single answer, in order, repeats kept.
QStringList waiting(const QStringList& participants, const QList<Answer>& answers);

} // namespace DatePollMath
