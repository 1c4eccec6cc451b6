#pragma once

#include "api/client/JsonDecodingError.h"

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

// A keyed view of one JSON object that reads a record's fields by the shared
// rules (see api/client/Json.h): a required field must be present, not null
// and of its type; an optional field reads as none when absent or null; a
// failure names its coding path. Keys the record does not ask for are ignored.
class JsonReader {
public:
    // `value` must be an object: null fails with valueNotFound, anything else
    // with typeMismatch, both naming `typeName`.
    explicit JsonReader(const QJsonValue& value, const QString& typeName = QStringLiteral("object"));
    explicit JsonReader(QJsonObject object) : object_(std::move(object)) {}

    const QJsonObject& json() const { return object_; }
    // Present and not null.
    bool has(const char* key) const;

    QString string(const char* key) const { return get<QString>(key); }
    std::optional<QString> optString(const char* key) const { return get<std::optional<QString>>(key); }
    bool boolean(const char* key) const { return get<bool>(key); }
    std::optional<bool> optBoolean(const char* key) const { return get<std::optional<bool>>(key); }
    qint64 integer(const char* key) const { return get<qint64>(key); }
    std::optional<qint64> optInteger(const char* key) const { return get<std::optional<qint64>>(key); }
    double number(const char* key) const { return get<double>(key); }
    std::optional<double> optNumber(const char* key) const { return get<std::optional<double>>(key); }
    QDateTime date(const char* key) const { return get<QDateTime>(key); }
    std::optional<QDateTime> optDate(const char* key) const { return get<std::optional<QDateTime>>(key); }
    QJsonObject object(const char* key) const { return get<QJsonObject>(key); }
    std::optional<QJsonObject> optObject(const char* key) const { return get<std::optional<QJsonObject>>(key); }
    QJsonArray array(const char* key) const { return get<QJsonArray>(key); }
    std::optional<QJsonArray> optArray(const char* key) const { return get<std::optional<QJsonArray>>(key); }
    // Any JSON value but null (a free-form value).
    QJsonValue raw(const char* key) const { return get<QJsonValue>(key); }
    std::optional<QJsonValue> optRaw(const char* key) const { return get<std::optional<QJsonValue>>(key); }

    // A nested record read by T::fromJson(const QJsonValue&).
    template <class T> T record(const char* key) const { return get<T>(key); }
    template <class T> std::optional<T> optRecord(const char* key) const { return get<std::optional<T>>(key); }
    // A list or a string-keyed map whose elements are records or any of the
    // kinds above (QString, bool, qint64, int, double, QDateTime, QJsonValue...).
    template <class T> QList<T> list(const char* key) const { return get<QList<T>>(key); }
    template <class T> std::optional<QList<T>> optList(const char* key) const { return get<std::optional<QList<T>>>(key); }
    template <class T> QMap<QString, T> map(const char* key) const { return get<QMap<QString, T>>(key); }
    template <class T> std::optional<QMap<QString, T>> optMap(const char* key) const
    {
        return get<std::optional<QMap<QString, T>>>(key);
    }

    // A word of a closed set: `fromRaw` maps the text to std::optional<E>; a
    // text outside the set fails with dataCorrupted.
    template <class F> auto word(const char* key, F fromRaw) const
    {
        const QString text = string(key);
        return wordOf(text, fromRaw, key);
    }
    template <class F> auto optWord(const char* key, F fromRaw) const
    {
        const std::optional<QString> text = optString(key);
        using E = typename decltype(fromRaw(QString()))::value_type;
        return text ? std::optional<E>(wordOf(*text, fromRaw, key)) : std::optional<E>();
    }

    // Any field: std::optional<U> reads as optional, every other T as required.
    template <class T> T get(const char* key) const
    {
        const QJsonValue value = object_.value(QLatin1String(key));
        if constexpr (isOptional<T>::value) {
            if (value.isUndefined() || value.isNull())
                return std::nullopt;
        } else {
            if (value.isUndefined() || value.isNull())
                failMissing(key, value, typeName<T>());
        }
        try {
            return decode<T>(value);
        } catch (JsonDecodingError& error) {
            error.prependPath(QString::fromLatin1(key));
            throw;
        }
    }

    // A whole value by the same rules: records, lists, maps, optionals (null
    // gives none) and the plain kinds.
    template <class T> static T decode(const QJsonValue& value)
    {
        if constexpr (isOptional<T>::value) {
            if (value.isUndefined() || value.isNull())
                return std::nullopt;
            return decode<typename T::value_type>(value);
        } else if constexpr (isPlain<T>()) {
            T result;
            decodePlain(value, result);
            return result;
        } else if constexpr (isList<T>::value) {
            const QJsonArray array = arrayOf(value);
            T result;
            result.reserve(array.size());
            for (qsizetype i = 0; i < array.size(); ++i) {
                try {
                    result.append(decode<typename T::value_type>(array.at(i)));
                } catch (JsonDecodingError& error) {
                    error.prependIndex(i);
                    throw;
                }
            }
            return result;
        } else if constexpr (isStringMap<T>::value) {
            const QJsonObject object = objectOf(value);
            T result;
            for (auto it = object.begin(); it != object.end(); ++it) {
                try {
                    result.insert(it.key(), decode<typename T::mapped_type>(it.value()));
                } catch (JsonDecodingError& error) {
                    error.prependPath(it.key());
                    throw;
                }
            }
            return result;
        } else {
            return T::fromJson(value);
        }
    }

    // Parses a whole body. Any JSON value is accepted at the top, null and
    // scalars included; an empty or malformed body fails with dataCorrupted.
    static QJsonValue parse(const QByteArray& json);
    template <class T> static T decode(const QByteArray& json) { return decode<T>(parse(json)); }

    // The plain kinds; a null fails with valueNotFound, another JSON type with
    // typeMismatch. Whole numbers must be whole and within range (else
    // dataCorrupted); dates use ZazorClient::decodeDate (else dataCorrupted
    // with "не дата ISO 8601: " and the text).
    static void decodePlain(const QJsonValue& value, QString& out);
    static void decodePlain(const QJsonValue& value, bool& out);
    static void decodePlain(const QJsonValue& value, qint64& out);
    static void decodePlain(const QJsonValue& value, int& out);
    static void decodePlain(const QJsonValue& value, double& out);
    static void decodePlain(const QJsonValue& value, QDateTime& out);
    static void decodePlain(const QJsonValue& value, QJsonValue& out);
    static void decodePlain(const QJsonValue& value, QJsonObject& out);
    static void decodePlain(const QJsonValue& value, QJsonArray& out);

private:
    template <class T> struct isOptional : std::false_type {};
    template <class U> struct isOptional<std::optional<U>> : std::true_type {};
    template <class T> struct isList : std::false_type {};
    template <class U> struct isList<QList<U>> : std::true_type {};
    template <class T> struct isStringMap : std::false_type {};
    template <class U> struct isStringMap<QMap<QString, U>> : std::true_type {};
    template <class U> struct isStringMap<QHash<QString, U>> : std::true_type {};

    template <class T> static constexpr bool isPlain()
    {
        return std::is_same_v<T, QString> || std::is_same_v<T, bool> || std::is_same_v<T, qint64>
            || std::is_same_v<T, int> || std::is_same_v<T, double> || std::is_same_v<T, QDateTime>
            || std::is_same_v<T, QJsonValue> || std::is_same_v<T, QJsonObject> || std::is_same_v<T, QJsonArray>;
    }

    // The name used in errors for a required value of T.
    template <class T> static QString typeName()
    {
        if constexpr (std::is_same_v<T, QString>)
            return QStringLiteral("String");
        else if constexpr (std::is_same_v<T, bool>)
            return QStringLiteral("Bool");
        else if constexpr (std::is_same_v<T, qint64>)
            return QStringLiteral("Int64");
        else if constexpr (std::is_same_v<T, int>)
            return QStringLiteral("Int");
        else if constexpr (std::is_same_v<T, double>)
            return QStringLiteral("Double");
        else if constexpr (std::is_same_v<T, QDateTime>)
            return QStringLiteral("Date");
        else if constexpr (std::is_same_v<T, QJsonValue>)
            return QStringLiteral("JSON value");
        else if constexpr (isList<T>::value || std::is_same_v<T, QJsonArray>)
            return QStringLiteral("Array");
        else if constexpr (isStringMap<T>::value)
            return QStringLiteral("Dictionary");
        else
            return QStringLiteral("Object");
    }
    [[noreturn]] static void failMissing(const char* key, const QJsonValue& value, const QString& typeName);
    [[noreturn]] static void failWord(const QString& text, const char* key);
    template <class F> static auto wordOf(const QString& text, F fromRaw, const char* key)
    {
        auto result = fromRaw(text);
        if (!result)
            failWord(text, key);
        return *result;
    }

    static QJsonArray arrayOf(const QJsonValue& value);
    static QJsonObject objectOf(const QJsonValue& value);

    QJsonObject object_;
};
