/*
 * Converts dates and repeat rules between Qt values and the numbers stored in the exchange
 * records, and supplies the comparisons those records build their equality on. Each number read as
 * a date goes through fromSeconds, so one out of range becomes a decoding error that carries its
 * key. Writing goes through seconds, which does no range check of its own.
 */
#include "ZazorKit/exchange/ExchangeJson.h"

#include "api/client/JsonReader.h"
#include "api/client/ZazorClient.h"

#include <cmath>

namespace ExchangeJson {

QJsonValue seconds(const QDateTime& date)
{
    const qint64 ms = date.toMSecsSinceEpoch();
    // A whole second is written as an integer, anything else as a double: 2000 ms gives 2, 1500 ms
    // gives 1.5. The test also holds before 1970, as -2000 % 1000 is 0.
    if (ms % 1000 == 0)
        return QJsonValue(ms / 1000);
    return QJsonValue(double(ms) / 1000.0);
}

std::optional<QJsonValue> seconds(const std::optional<QDateTime>& date)
{
    if (!date)
        return std::nullopt;
    return seconds(*date);
}

// The exchange file is written by another process: a date it holds is kept
// within the years -9999 to 9999 (the empty snapshot's creation lies just
// before the year 1), so that what reads it (the calendar's day and
// clock arithmetic) never leaves the range of its integers.
static QDateTime fromSeconds(double value, const char* key)
{
    static const double earliest = double(QDateTime(QDate(-9999, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
    static const double latest = double(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC).toSecsSinceEpoch());
    // NaN compares false with both bounds, so it needs the finite test to be caught. The bounds
    // also keep value * 1000 far inside qint64 for the rounding below.
    if (!std::isfinite(value) || value < earliest || value > latest) {
        JsonDecodingError error = JsonDecodingError::dataCorrupted(QStringLiteral("a date outside the years -9999 to 9999"));
        error.prependPath(QString::fromLatin1(key));
        throw error;
    }
    // Rounded, because a fraction times 1000 can land just under the intended millisecond and
    // truncation would lose it.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(value * 1000.0)), Qt::UTC);
}

QDateTime date(const JsonReader& reader, const char* key)
{
    return fromSeconds(reader.number(key), key);
}

std::optional<QDateTime> optDate(const JsonReader& reader, const char* key)
{
    const std::optional<double> value = reader.optNumber(key);
    if (!value)
        return std::nullopt;
    return fromSeconds(*value, key);
}

static const char* const recurrenceDateKeys[] = {"until", "start"};

QJsonObject recurrenceToExchange(QJsonObject rule)
{
    for (const char* key : recurrenceDateKeys) {
        const QJsonValue value = rule.value(QLatin1String(key));
        if (value.isString()) {
            // A text that does not decode as a date stays in the rule unchanged.
            if (const std::optional<QDateTime> date = ZazorClient::decodeDate(value.toString()))
                rule.insert(QLatin1String(key), seconds(*date));
        }
    }
    return rule;
}

QJsonObject recurrenceFromExchange(QJsonObject rule)
{
    for (const char* key : recurrenceDateKeys) {
        const QJsonValue value = rule.value(QLatin1String(key));
        if (value.isDouble())
            rule.insert(QLatin1String(key), ZazorClient::encodeDate(fromSeconds(value.toDouble(), key)));
    }
    return rule;
}

bool sameText(const QString& a, const QString& b)
{
    // Normalizing is left for texts that differ: "e" with a combining acute then equals the single
    // character "é".
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool sameText(const std::optional<QString>& a, const std::optional<QString>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || sameText(*a, *b);
}

bool sameInstant(const QDateTime& a, const QDateTime& b)
{
    // Only the moment counts, not the zone: 12:00 UTC equals 14:00 at UTC+2.
    return a.toMSecsSinceEpoch() == b.toMSecsSinceEpoch();
}

bool sameInstant(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || sameInstant(*a, *b);
}

}  // namespace ExchangeJson
