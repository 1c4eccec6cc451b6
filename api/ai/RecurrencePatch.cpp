#include "api/ai/RecurrencePatch.h"

#include "api/client/Json.h"

RecurrencePatch RecurrencePatch::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("RecurrencePatch"));
    const auto interval = Patch<qint64>::readFrom(r, "interval");
    const auto weekdays = Patch<QList<qint64>>::readFrom(r, "byWeekday");
    const auto count = Patch<qint64>::readFrom(r, "count");
    Recurrence::checkInterval(interval.value());
    Recurrence::checkWeekdays(weekdays.value());
    Recurrence::checkCount(count.value());
    return {r.optWord("freq", fromRaw<Recurrence::Freq>),
            interval,
            weekdays,
            Patch<QDateTime>::readFrom(r, "until"),
            count,
            Patch<Recurrence::Period>::readFrom(r, "restartEvery"),
            Patch<QString>::readFrom(r, "missed"),
            Patch<QString>::readFrom(r, "tz")};
}

QJsonValue RecurrencePatch::toJson() const
{
    JsonWriter writer;
    writer.set("freq", freq);
    interval.writeTo(writer, "interval");
    byWeekday.writeTo(writer, "byWeekday");
    until.writeTo(writer, "until");
    count.writeTo(writer, "count");
    restartEvery.writeTo(writer, "restartEvery");
    missed.writeTo(writer, "missed");
    tz.writeTo(writer, "tz");
    return writer;
}
