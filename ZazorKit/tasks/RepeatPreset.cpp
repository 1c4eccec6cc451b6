/*
 * Translates between the simple repeat choices and full recurrence rules, and puts any rule into
 * words. rule() builds the recurrence of a preset, and matching() finds the preset by building
 * each one and comparing. describe() relies on that to use a preset's short title where one fits,
 * spells out interval and weekdays otherwise, and then wraps the text with the count, restart and
 * end date.
 */
#include "ZazorKit/tasks/RepeatPreset.h"

#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Repeat.h"

#include <QtCore/QSet>

#include <algorithm>

namespace repeat_preset {

// Weekdays run from Monday as 1 to Sunday as 7. Another number gives an empty text, which baseText
// leaves out of its list.
QString weekdayName(qint64 number)
{
    namespace W = L10n::Repeat::Weekday;
    switch (number) {
    case 1: return W::mon();
    case 2: return W::tue();
    case 3: return W::wed();
    case 4: return W::thu();
    case 5: return W::fri();
    case 6: return W::sat();
    case 7: return W::sun();
    default: return QString();
    }
}

QString every(Recurrence::Freq freq, qint64 interval)
{
    switch (freq) {
    case Recurrence::Freq::daily: return L10n::Repeat::everyDays(interval);
    case Recurrence::Freq::weekly: return L10n::Repeat::everyWeeks(interval);
    case Recurrence::Freq::monthly: return L10n::Repeat::everyMonths(interval);
    case Recurrence::Freq::yearly: return L10n::Repeat::everyYears(interval);
    }
    return QString();
}

// ", again after 2 weeks" after the rule, the unit agreeing with the count:
// a number beside a fixed plural noun reads wrong ("1 weeks", and in Russian
// "2 недель").
QString restartText(const QString& rule, const Recurrence::Period& period)
{
    const qint64 n = period.interval;
    switch (period.freq) {
    case Recurrence::Freq::daily: return L10n::Repeat::restartDays({.rule = rule, .n = n});
    case Recurrence::Freq::weekly: return L10n::Repeat::restartWeeks({.rule = rule, .n = n});
    case Recurrence::Freq::monthly: return L10n::Repeat::restartMonths({.rule = rule, .n = n});
    case Recurrence::Freq::yearly: return L10n::Repeat::restartYears({.rule = rule, .n = n});
    }
    return rule;
}

// Words for the rhythm alone, without count or end. A rule equal to a preset gets that preset's
// title. Every 2 weeks on days 3 and 1 matches none, so it becomes the two-week text with Monday
// and Wednesday.
QString baseText(const Recurrence& recurrence)
{
    const auto preset = RepeatPreset::matching(recurrence);
    if (preset && *preset != RepeatPreset::never)
        return preset->title();
    const QString rule = every(recurrence.freq, recurrence.interval);
    QList<qint64> numbers = recurrence.byWeekday.value_or(QList<qint64>());
    // A missing weekday list and an empty one mean the same here: the interval says it all.
    if (numbers.isEmpty())
        return rule;
    // Stored weekdays may come in any order; the text names them from Monday on.
    std::sort(numbers.begin(), numbers.end());
    QStringList names;
    for (qint64 number : numbers) {
        const QString name = weekdayName(number);
        if (!name.isEmpty())
            names.append(name);
    }
    return L10n::Repeat::onDays({.rule = rule, .days = names.join(QStringLiteral(", "))});
}

} // namespace repeat_preset

std::optional<RepeatPreset> RepeatPreset::fromRaw(const QString& raw)
{
    const auto value = ::fromRaw<Case>(raw);
    return value ? std::optional<RepeatPreset>(*value) : std::nullopt;
}

QList<RepeatPreset> RepeatPreset::allCases()
{
    QList<RepeatPreset> cases;
    for (Case value : ::allCases<Case>())
        cases.append(value);
    return cases;
}

QString RepeatPreset::rawValue() const
{
    return toRaw(m_value);
}

QString RepeatPreset::title() const
{
    switch (m_value) {
    case never: return L10n::Repeat::never();
    case daily: return L10n::Repeat::daily();
    case weekdays: return L10n::Repeat::weekdays();
    case weekly: return L10n::Repeat::weekly();
    case monthly: return L10n::Repeat::monthly();
    case yearly: return L10n::Repeat::yearly();
    }
    return {};
}

// The plain weekly, monthly and yearly rules carry no weekday or other anchor. Only never has no
// rule, so callers must test for it before using the result.
std::optional<Recurrence> RepeatPreset::rule() const
{
    Recurrence recurrence;
    recurrence.interval = 1;
    switch (m_value) {
    case never: return std::nullopt;
    case daily: recurrence.freq = Recurrence::Freq::daily; break;
    case weekdays:
        recurrence.freq = Recurrence::Freq::weekly;
        // Monday to Friday. This list alone tells weekdays apart from weekly, as both have the
        // same frequency and interval.
        recurrence.byWeekday = QList<qint64>{1, 2, 3, 4, 5};
        break;
    case weekly: recurrence.freq = Recurrence::Freq::weekly; break;
    case monthly: recurrence.freq = Recurrence::Freq::monthly; break;
    case yearly: recurrence.freq = Recurrence::Freq::yearly; break;
    }
    return recurrence;
}

// No recurrence means never; nothing at all means a custom rule. Count, end date and restart are
// not compared, so a daily rule that stops after 5 times still matches daily, and describe() adds
// the rest.
std::optional<RepeatPreset> RepeatPreset::matching(const std::optional<Recurrence>& recurrence)
{
    if (!recurrence)
        return RepeatPreset(never);
    // Compared as sets, so order and repeats do not matter and a missing list equals an empty one.
    // Weekly on day 3 alone is not the weekly preset, whose set is empty.
    const auto weekdaySet = [](const Recurrence& r) {
        const QList<qint64> numbers = r.byWeekday.value_or(QList<qint64>());
        return QSet<qint64>(numbers.cbegin(), numbers.cend());
    };
    // never must stay out of this list: its rule() is empty and is dereferenced below without a
    // check.
    for (Case candidate : {daily, weekdays, weekly, monthly, yearly}) {
        const Recurrence preset = *RepeatPreset(candidate).rule();
        if (preset.freq == recurrence->freq && preset.interval == recurrence->interval
            && weekdaySet(preset) == weekdaySet(*recurrence))
            return RepeatPreset(candidate);
    }
    return std::nullopt;
}

// Each step takes the text so far as the rule part of the next phrase, so translations decide
// where the words go. The order is fixed: rhythm, count, restart, end date.
QString RepeatPreset::describe(const Recurrence& recurrence, const Calendar& calendar)
{
    QString text = repeat_preset::baseText(recurrence);
    if (recurrence.count) {
        text = L10n::Repeat::countSuffix({.rule = text, .n = *recurrence.count});
        // A restart is mentioned only for a rule with a count, since it describes what follows
        // once the count is used up.
        if (const auto& period = recurrence.restartEvery) {
            text = repeat_preset::restartText(text, *period);
        }
    }
    if (recurrence.until) {
        // The end is a moment in time, and the calendar's zone decides which date it shows; near
        // midnight another zone would name a different day.
        const QString date = L10n::Formatter(calendar.timeZone()).dayMonth(*recurrence.until);
        text = L10n::Repeat::untilDate({.rule = text, .date = date});
    }
    return text;
}

// The noun agrees with the count, as in restartText.
QString RepeatPreset::intervalText(Recurrence::Freq freq, qint64 count)
{
    switch (freq) {
    case Recurrence::Freq::daily: return L10n::Repeat::CustomDetail::intervalDays(count);
    case Recurrence::Freq::weekly: return L10n::Repeat::CustomDetail::intervalWeeks(count);
    case Recurrence::Freq::monthly: return L10n::Repeat::CustomDetail::intervalMonths(count);
    case Recurrence::Freq::yearly: return L10n::Repeat::CustomDetail::intervalYears(count);
    }
    return QString();
}

// The unit's name alone, for use without a number; intervalText gives the form that includes the
// count.
QString RepeatPreset::unitTitle(Recurrence::Freq freq)
{
    switch (freq) {
    case Recurrence::Freq::daily: return L10n::Repeat::CustomDetail::days();
    case Recurrence::Freq::weekly: return L10n::Repeat::CustomDetail::weeks();
    case Recurrence::Freq::monthly: return L10n::Repeat::CustomDetail::months();
    case Recurrence::Freq::yearly: return L10n::Repeat::CustomDetail::years();
    }
    return QString();
}
