#include "ZazorKit/exchange/ExchangeJson.h"

#include "api/client/JsonReader.h"
#include "api/client/ZazorClient.h"

#include <cmath>

namespace ExchangeJson {

QJsonValue seconds(const QDateTime& date)
{
    const qint64 ms = date.toMSecsSinceEpoch();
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

static QDateTime fromSeconds(double value)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(value * 1000.0)), Qt::UTC);
}

QDateTime date(const JsonReader& reader, const char* key)
{
    return fromSeconds(reader.number(key));
}

std::optional<QDateTime> optDate(const JsonReader& reader, const char* key)
{
    const std::optional<double> value = reader.optNumber(key);
    if (!value)
        return std::nullopt;
    return fromSeconds(*value);
}

static const char* const recurrenceDateKeys[] = {"until", "start"};

QJsonObject recurrenceToExchange(QJsonObject rule)
{
    for (const char* key : recurrenceDateKeys) {
        const QJsonValue value = rule.value(QLatin1String(key));
        if (value.isString()) {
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
            rule.insert(QLatin1String(key), ZazorClient::encodeDate(fromSeconds(value.toDouble())));
    }
    return rule;
}

bool sameText(const QString& a, const QString& b)
{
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
    return a.toMSecsSinceEpoch() == b.toMSecsSinceEpoch();
}

bool sameInstant(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || sameInstant(*a, *b);
}

}  // namespace ExchangeJson
