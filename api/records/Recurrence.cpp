#include "api/records/Recurrence.h"

#include "api/ai/RecurrencePatch.h"
#include "api/client/Json.h"

Recurrence::Period Recurrence::Period::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Recurrence.Period"));
    return {r.word("freq", fromRaw<Freq>), r.optInteger("interval").value_or(1)};
}

QJsonValue Recurrence::Period::toJson() const
{
    return JsonWriter().set("freq", freq).set("interval", interval);
}

Recurrence Recurrence::withExtras(const std::optional<Recurrence>& other) const
{
    Recurrence result = *this;
    if (!other)
        return result;
    // Each setting on its own: one the other rule lacks keeps this rule's.
    auto carry = [](auto& mine, const auto& theirs) {
        if (theirs)
            mine = theirs;
    };
    carry(result.count, other->count);
    carry(result.restartEvery, other->restartEvery);
    carry(result.start, other->start);
    carry(result.missed, other->missed);
    carry(result.tz, other->tz);
    carry(result.until, other->until);
    return result;
}

Recurrence Recurrence::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Recurrence"));
    // Values pass as the service sends them: the expansion copes with any
    // interval, count or weekday, so refusing one would only hide the item.
    return {r.word("freq", fromRaw<Freq>),
            r.optInteger("interval").value_or(1),
            r.optList<qint64>("byWeekday"),
            r.optDate("until"),
            r.optInteger("count"),
            r.optRecord<Period>("restartEvery"),
            r.optDate("start"),
            r.optString("missed"),
            r.optString("tz")};
}

QJsonValue Recurrence::toJson() const
{
    return JsonWriter()
        .set("freq", freq)
        .set("interval", interval)
        .set("byWeekday", byWeekday)
        .set("until", until)
        .set("count", count)
        .set("restartEvery", restartEvery)
        .set("start", start)
        .set("missed", missed)
        .set("tz", tz);
}

namespace recurrence_patch {

// The field after `patch`: its value when set, `cleared` when cleared, else `kept`.
template <class T, class U> U chosen(const Patch<T>& patch, U cleared, U kept)
{
    if (patch.isSet())
        return U(*patch.value());
    return patch.isClear() ? cleared : kept;
}

}  // namespace recurrence_patch

std::optional<Recurrence> Recurrence::merge(const std::optional<Recurrence>& base, const RecurrencePatch& patch)
{
    using recurrence_patch::chosen;
    if (!patch.freq && !base)
        return std::nullopt;
    // Without a base every carried setting is absent, as in a new rule.
    const Recurrence from = base.value_or(Recurrence{});
    const bool restarts = !base || (patch.freq && *patch.freq != base->freq);
    using Weekdays = std::optional<QList<qint64>>;
    Recurrence result;
    result.freq = patch.freq.value_or(from.freq);
    result.interval = chosen<qint64, qint64>(patch.interval, 1, restarts ? 1 : from.interval);
    result.byWeekday = chosen<QList<qint64>, Weekdays>(patch.byWeekday, {}, restarts ? Weekdays() : from.byWeekday);
    result.until = chosen<QDateTime, std::optional<QDateTime>>(patch.until, {}, from.until);
    result.count = chosen<qint64, std::optional<qint64>>(patch.count, {}, from.count);
    result.restartEvery =
        chosen<Period, std::optional<Period>>(patch.restartEvery, {}, from.restartEvery);
    result.missed = chosen<QString, std::optional<QString>>(patch.missed, {}, from.missed);
    result.tz = chosen<QString, std::optional<QString>>(patch.tz, {}, from.tz);
    result.start = from.start;
    if (!result.count)
        result.restartEvery.reset();
    return result;
}
