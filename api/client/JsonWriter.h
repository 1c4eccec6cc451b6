#pragma once

#include "api/records/SharedOptional.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>
#include <type_traits>

// Builds one JSON object of a record by the shared rules (see
// api/client/Json.h): an optional field that is none is left out, never
// written as null; dates are written by ZazorClient::encodeDate; a number
// that is not finite throws JsonEncodingError.
class JsonWriter {
public:
    JsonWriter() = default;
    // Continues an object already begun (extra keys of a record).
    explicit JsonWriter(QJsonObject object) : object_(std::move(object)) {}

    // `value` may be any kind encode() takes; std::optional none writes nothing.
    template <class T> JsonWriter& set(const char* key, const T& value)
    {
        if constexpr (isOptional<T>::value) {
            if (value)
                object_.insert(QLatin1String(key), encode(*value));
        } else {
            object_.insert(QLatin1String(key), encode(value));
        }
        return *this;
    }
    // An explicit null, for the few fields whose absence and null differ.
    JsonWriter& setNull(const char* key);

    const QJsonObject& object() const { return object_; }
    operator QJsonValue() const { return object_; }

    // A whole value: records (by their toJson()), enumerations (by toRaw()),
    // lists, string-keyed maps,
    // optionals (none is null here), dates, texts, numbers and JSON values.
    template <class T> static QJsonValue encode(const T& value)
    {
        if constexpr (isOptional<T>::value) {
            return value ? encode(*value) : QJsonValue(QJsonValue::Null);
        } else if constexpr (std::is_enum_v<T>) {
            // A word of a closed set: its table's toRaw(E), found by argument
            // lookup next to the enumeration.
            return QJsonValue(toRaw(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            return QJsonValue(value);
        } else if constexpr (std::is_integral_v<T>) {
            return QJsonValue(qint64(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            return encodeNumber(double(value));
        } else if constexpr (std::is_same_v<T, QDateTime>) {
            return QJsonValue(encodeDate(value));
        } else if constexpr (std::is_convertible_v<const T&, QString>) {
            return QJsonValue(QString(value));
        } else if constexpr (std::is_same_v<T, QJsonValue> || std::is_same_v<T, QJsonObject>
                             || std::is_same_v<T, QJsonArray>) {
            return QJsonValue(value);
        } else if constexpr (isList<T>::value) {
            QJsonArray array;
            for (const auto& element : value)
                array.append(encode(element));
            return array;
        } else if constexpr (isStringMap<T>::value) {
            QJsonObject object;
            for (auto it = value.begin(); it != value.end(); ++it)
                object.insert(it.key(), encode(it.value()));
            return object;
        } else {
            return QJsonValue(value.toJson());
        }
    }

    // Compact JSON text of any value, null and scalars included.
    static QByteArray serialize(const QJsonValue& value);
    template <class T> static QByteArray serialize(const T& value) { return serialize(encode(value)); }

private:
    template <class T> struct isOptional : std::false_type {};
    template <class U> struct isOptional<std::optional<U>> : std::true_type {};
    template <class U> struct isOptional<SharedOptional<U>> : std::true_type {};
    template <class T> struct isList : std::false_type {};
    template <class U> struct isList<QList<U>> : std::true_type {};
    template <class T> struct isStringMap : std::false_type {};
    template <class U> struct isStringMap<QMap<QString, U>> : std::true_type {};
    template <class U> struct isStringMap<QHash<QString, U>> : std::true_type {};

    static QString encodeDate(const QDateTime& date);
    // Throws JsonEncodingError for a number that is not finite (Qt would
    // write it as null).
    static QJsonValue encodeNumber(double value);

    QJsonObject object_;
};
