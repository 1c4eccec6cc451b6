/*
 * Converts a Payment to JSON and back. Both directions walk the same table of keys and members, so
 * a further optional text needs one row there to be read and written alike; the kind is handled
 * apart because it is required.
 */
#include "ZazorKit/finance/FinanceNotificationPayment.h"

#include "api/client/JsonDecodingError.h"

#include <QtCore/QJsonObject>

namespace finance_notification_payment {

struct Field {
    const char* key;
    std::optional<QString> FinanceNotification::Payment::*member;
};

// The keys are the written format. fromJson passes over keys it does not know, so after a rename
// older objects would lose that field without an error.
constexpr Field fields[] = {{"amount", &FinanceNotification::Payment::amount},
                            {"currency", &FinanceNotification::Payment::currency},
                            {"merchant", &FinanceNotification::Payment::merchant},
                            {"last4", &FinanceNotification::Payment::last4},
                            {"bank", &FinanceNotification::Payment::bank}};

}  // namespace finance_notification_payment

namespace FinanceNotification {

namespace payment_json = finance_notification_payment;

Payment Payment::fromJson(const QJsonValue& json)
{
    if (!json.isObject())
        throw JsonDecodingError::typeMismatch(QStringLiteral("object"), json);
    const QJsonObject object = json.toObject();
    const QJsonValue kindValue = object.value(QStringLiteral("kind"));
    if (kindValue.isUndefined())
        throw JsonDecodingError::keyNotFound(QStringLiteral("kind"));
    const std::optional<Kind> kind = kindValue.isString() ? kindFromRaw(kindValue.toString()) : std::nullopt;
    // Covers a kind of the wrong type as well as an unknown word.
    if (!kind)
        throw JsonDecodingError::unknownWord(kindValue.toVariant().toString());
    Payment payment;
    payment.kind = *kind;
    for (const auto& field : payment_json::fields) {
        const QJsonValue value = object.value(QLatin1String(field.key));
        // Null reads like an absent key. toJson leaves out unset fields, so a payment written and
        // read again compares equal.
        if (value.isUndefined() || value.isNull())
            continue;
        if (!value.isString())
            throw JsonDecodingError::typeMismatch(QStringLiteral("string"), value);
        payment.*field.member = value.toString();
    }
    return payment;
}

QJsonValue Payment::toJson() const
{
    QJsonObject object{{QStringLiteral("kind"), toRaw(kind)}};
    for (const auto& field : payment_json::fields) {
        if (const std::optional<QString>& value = this->*field.member)
            object.insert(QLatin1String(field.key), *value);
    }
    return object;
}

}  // namespace FinanceNotification
