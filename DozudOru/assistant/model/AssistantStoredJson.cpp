/*
 * Turns the store's standard exceptions and JSON parse errors into empty optionals or silence, so
 * that the templates in the header can chain reading, parsing and decoding with plain checks.
 */
#include "DozudOru/assistant/model/AssistantStoredJson.h"

#include "store/LocalStore.h"

#include <QtCore/QJsonObject>

std::optional<QString> AssistantStoredJson::text(LocalStore& store, const QString& key)
{
    try {
        return store.meta(key);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void AssistantStoredJson::write(LocalStore& store, const QString& key, const std::optional<QString>& value)
{
    try {
        store.setMeta(key, value);
    } catch (const std::exception&) {
    }
}

QString AssistantStoredJson::text(const QJsonValue& value)
{
    // Anything but an array goes through toObject(), which gives an empty object for a scalar, so
    // a number would come out as "{}".
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

std::optional<QJsonValue> AssistantStoredJson::parse(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (document.isArray())
        return QJsonValue(document.array());
    return QJsonValue(document.object());
}
