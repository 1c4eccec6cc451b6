/*
 * Counts a poll's answers per option and picks the leading option from those counts. tally looks
 * up every participant and option pair in one table of first answers, and best sorts what tally
 * returns, so the ranking rests on the same numbers a screen gets from tally. waiting goes its own
 * way and looks only at who sent an answer. Nothing is kept between calls.
 */
#include "ZazorKit/calendar/DatePollMath.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>

namespace date_poll_math {

using namespace DatePollMath;

// Each participant's first answer to each option, by user and option.
QHash<std::pair<QString, QString>, Value> firstAnswers(const QList<Answer>& answers)
{
    QHash<std::pair<QString, QString>, Value> first;
    for (const Answer& answer : answers) {
        const std::pair<QString, QString> key{answer.userId, answer.optionId};
        // QHash::insert replaces a stored value, so this check is what keeps the earlier answer:
        // yes and then no from one user for one option stays yes.
        if (!first.contains(key))
            first.insert(key, answer.value);
    }
    return first;
}

} // namespace date_poll_math

QString DatePollMath::toRaw(Value value)
{
    switch (value) {
    case Value::yes: return QStringLiteral("yes");
    case Value::maybe: return QStringLiteral("maybe");
    case Value::no: return QStringLiteral("no");
    }
    return {};
}

// Compares against toRaw, so both directions share one set of words. The match is exact: "Yes"
// gives none.
std::optional<DatePollMath::Value> DatePollMath::valueFromRaw(const QString& raw)
{
    for (Value value : {Value::yes, Value::maybe, Value::no}) {
        if (toRaw(value) == raw)
            return value;
    }
    return std::nullopt;
}

size_t DatePollMath::qHash(Value value, size_t seed)
{
    return ::qHash(toRaw(value), seed);
}

// Walks the participants, not the answers, so an answer from anyone else or to an unlisted option
// is never looked up.
QList<DatePollMath::Tally> DatePollMath::tally(const QList<Option>& options, const QStringList& participants,
                                               const QList<Answer>& answers)
{
    const auto first = date_poll_math::firstAnswers(answers);
    QList<Tally> tallies;
    for (const Option& option : options) {
        Tally counts{option.id};
        for (const QString& participant : participants) {
            const auto found = first.constFind({participant, option.id});
            if (found == first.cend())
                ++counts.missing;
            else if (*found == Value::yes)
                ++counts.yes;
            else if (*found == Value::maybe)
                ++counts.maybe;
            else
                ++counts.no;
        }
        tallies.append(counts);
    }
    return tallies;
}

std::optional<QString> DatePollMath::best(const QList<Option>& options, const QStringList& participants,
                                          const QList<Answer>& answers)
{
    // An identifier listed twice keeps its first start.
    QHash<QString, QDateTime> starts;
    for (const Option& option : options) {
        if (!starts.contains(option.id))
            starts.insert(option.id, option.start);
    }
    QList<Tally> tallies = tally(options, participants, answers);
    // The sort must be stable: options equal in all three tests keep their listed order, and the
    // first one wins.
    std::stable_sort(tallies.begin(), tallies.end(), [&](const Tally& a, const Tally& b) {
        // One no outweighs any score: with four participants, 3 yes and 1 no loses to 1 yes, 2
        // maybe and 1 missing.
        if (a.no != b.no)
            return a.no < b.no;
        // Missing answers add nothing to the score: 2 yes and 1 yes with 2 maybe both score 4, so
        // the start decides.
        if (a.score() != b.score())
            return a.score() > b.score();
        return starts.value(a.optionId) < starts.value(b.optionId);
    });
    if (tallies.isEmpty())
        return std::nullopt;
    return tallies.first().optionId;
}

QStringList DatePollMath::waiting(const QStringList& participants, const QList<Answer>& answers)
{
    // The options are not consulted here: an answer to any option identifier takes its user off
    // the list.
    QSet<QString> answered;
    for (const Answer& answer : answers)
        answered.insert(answer.userId);
    QStringList result;
    for (const QString& participant : participants) {
        if (!answered.contains(participant))
            result.append(participant);
    }
    return result;
}
