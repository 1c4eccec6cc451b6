/*
 * Reads the automatic recording state from JSON bytes and writes it back. decode is strict about
 * the outer fields but takes the waiting records one by one, moving the text of a failing one to
 * setAside. encoded writes those texts out again, so they survive each load and save.
 */
#include "ZazorKit/finance/FinanceAutoState.h"

#include "api/client/Json.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QLoggingCategory>

namespace finance_auto_state {

Q_LOGGING_CATEGORY(logState, "app.zazor.client.finance.auto")

QString textOf(const QJsonValue& value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // QJsonDocument takes only an object or an array at the top, so a bare value is wrapped and
    // the brackets cut off again: 5 becomes "[5]", then "5".
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

}  // namespace finance_auto_state

FinanceAutoState FinanceAutoState::decode(const QByteArray& json)
{
    const JsonReader r(JsonReader::parse(json), QStringLiteral("FinanceAutoState"));
    FinanceAutoState state;
    state.ownerId = r.string("ownerId");
    state.locale = r.string("locale");
    state.enabled = r.boolean("enabled");
    state.config = r.optRecord<FinanceAutoRecord::Config>("config");
    // Texts set aside earlier are read before the pending loop adds new ones, which keeps the list
    // oldest first. An absent or null key means none.
    const QJsonValue kept = r.json().value(QLatin1String("setAside"));
    if (!kept.isUndefined() && !kept.isNull()) {
        if (!kept.isArray())
            throw JsonDecodingError::typeMismatch(QStringLiteral("Array"), kept);
        for (const QJsonValue& text : kept.toArray())
            state.setAside.append(text.isString() ? text.toString() : finance_auto_state::textOf(text));
    }
    const QJsonArray pending = r.array("pending");
    for (qsizetype i = 0; i < pending.size(); ++i) {
        // The try is inside the loop so that one bad record costs only itself. The date form must
        // match the one in encoded.
        try {
            state.pending.append(FinanceOutbox::Entry::fromJson(pending.at(i), FinanceDateForm::unixSeconds));
        } catch (const JsonDecodingError& error) {
            qCWarning(finance_auto_state::logState) << "a waiting automatic record does not read and is set aside:"
                                                    << error.what();
            state.setAside.append(finance_auto_state::textOf(pending.at(i)));
        }
    }
    return state;
}

QByteArray FinanceAutoState::encoded() const
{
    QJsonArray entries;
    for (const FinanceOutbox::Entry& entry : pending)
        entries.append(entry.toJson(FinanceDateForm::unixSeconds));
    const QJsonValue object = JsonWriter()
                                  .set("ownerId", ownerId)
                                  .set("locale", locale)
                                  .set("enabled", enabled)
                                  .set("config", config)
                                  .set("pending", entries)
                                  .set("setAside", setAside.isEmpty() ? std::nullopt : std::optional(setAside));
    return JsonWriter::serialize(object);
}
