/*
 * Converts a partial repeat-rule change to and from JSON. Every field but "freq" is a Patch that
 * reads and writes its own key, which keeps "clear this" apart from "leave this".
 */
#include "api/ai/RecurrencePatch.h"

#include "api/client/Json.h"

RecurrencePatch RecurrencePatch::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("RecurrencePatch"));
    // An absent "freq" leaves the frequency as it is. The order follows the declarations, since
    // the fields are filled by position.
    return {r.optWord("freq", fromRaw<Recurrence::Freq>),
            Patch<qint64>::readFrom(r, "interval"),
            Patch<QList<qint64>>::readFrom(r, "byWeekday"),
            Patch<QDateTime>::readFrom(r, "until"),
            Patch<qint64>::readFrom(r, "count"),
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
