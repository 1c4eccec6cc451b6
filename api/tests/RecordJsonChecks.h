#pragma once

// Checks shared by the record tests: parsing JSON text, re-encoding a record
// and describing why a decode failed.

#include "api/client/Json.h"
#include "api/client/ZazorClient.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace record_json_checks {

inline QJsonObject objectOf(const char* json)
{
    return JsonReader::parse(QByteArray(json)).toObject();
}

// Decodes `json` as T and writes it again.
template <class T> QJsonObject reencoded(const QJsonObject& json)
{
    return T::fromJson(json).toJson().toObject();
}

// "<kind> at <path>", the path ending in the missing key for keyNotFound, or
// "decoded" when T read the value.
template <class T> std::string failureOf(const QJsonValue& json)
{
    try {
        T::fromJson(json);
    } catch (const JsonDecodingError& error) {
        QStringList path = error.codingPath();
        if (error.kind() == JsonDecodingError::Kind::keyNotFound)
            path.append(error.key());
        return (JsonDecodingError::kindName(error.kind()) + QStringLiteral(" at ") + path.join(QLatin1Char('.')))
            .toStdString();
    }
    return "decoded";
}

// `json` with `key` set to `value`.
inline QJsonObject with(QJsonObject json, const char* key, const QJsonValue& value)
{
    json.insert(QLatin1String(key), value);
    return json;
}

// `json` without `key`.
inline QJsonObject without(QJsonObject json, const char* key)
{
    json.remove(QLatin1String(key));
    return json;
}

// A date from its wire text.
inline QDateTime dateAt(const char* text)
{
    return *ZazorClient::decodeDate(QString::fromLatin1(text));
}

inline std::string text(const QJsonValue& value)
{
    return JsonWriter::serialize(value).toStdString();
}

}  // namespace record_json_checks
