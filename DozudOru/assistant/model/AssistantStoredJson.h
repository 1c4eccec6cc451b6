#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <exception>
#include <optional>

class LocalStore;

// The assistant's records in the meta table of the account's local store.
// Reading fails quietly to none (a missing key, a store failure, text that
// does not decode); writing ignores the store's failures, so that an older
// value stays. No value deletes the key.
namespace AssistantStoredJson {

std::optional<QString> text(LocalStore& store, const QString& key);
void write(LocalStore& store, const QString& key, const std::optional<QString>& value);

// Compact JSON text of an object or array.
QString text(const QJsonValue& value);
std::optional<QJsonValue> parse(const QString& text);

template <class T> std::optional<T> read(LocalStore& store, const QString& key)
{
    const std::optional<QString> stored = text(store, key);
    if (!stored)
        return std::nullopt;
    const std::optional<QJsonValue> json = parse(*stored);
    if (!json)
        return std::nullopt;
    try {
        return T::fromJson(*json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class T> std::optional<QList<T>> readList(LocalStore& store, const QString& key)
{
    const std::optional<QString> stored = text(store, key);
    if (!stored)
        return std::nullopt;
    const std::optional<QJsonValue> json = parse(*stored);
    if (!json || !json->isArray())
        return std::nullopt;
    QList<T> values;
    try {
        for (const QJsonValue& element : json->toArray())
            values.append(T::fromJson(element));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return values;
}

template <class T> void writeList(LocalStore& store, const QString& key, const QList<T>& values)
{
    QJsonArray array;
    for (const T& value : values)
        array.append(value.toJson());
    write(store, key, text(array));
}

}  // namespace AssistantStoredJson
