/*
 * Finishes what the templates in the header start: encode() calls the date and number helpers
 * here, and serialize() turns the built value into compact bytes.
 */
#include "api/client/JsonWriter.h"

#include "api/client/JsonEncodingError.h"
#include "api/client/ZazorClient.h"

#include <QtCore/QJsonDocument>

#include <cmath>

JsonWriter& JsonWriter::setNull(const char* key)
{
    object_.insert(QLatin1String(key), QJsonValue(QJsonValue::Null));
    return *this;
}

QString JsonWriter::encodeDate(const QDateTime& date)
{
    return ZazorClient::encodeDate(date);
}

QJsonValue JsonWriter::encodeNumber(double value)
{
    if (!std::isfinite(value))
        throw JsonEncodingError(QStringLiteral("A number that is not finite has no JSON form: ") + QString::number(value));
    return QJsonValue(value);
}

QByteArray JsonWriter::serialize(const QJsonValue& value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // A scalar at the top: write it inside an array and take the brackets off.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // QJsonDocument takes only an object or an array at its top, so 5 is written as [5] and cut to
    // 5, and null as [null] and cut to null.
    return wrapped.mid(1, wrapped.size() - 2);
}
