#include "api/records/Recurrence.h"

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
