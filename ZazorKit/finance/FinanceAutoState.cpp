#include "ZazorKit/finance/FinanceAutoState.h"

#include "api/client/Json.h"

#include <QtCore/QJsonArray>

FinanceAutoState FinanceAutoState::decode(const QByteArray& json)
{
    const JsonReader r(JsonReader::parse(json), QStringLiteral("FinanceAutoState"));
    FinanceAutoState state;
    state.ownerId = r.string("ownerId");
    state.locale = r.string("locale");
    state.enabled = r.boolean("enabled");
    state.config = r.optRecord<FinanceAutoRecord::Config>("config");
    const QJsonArray pending = r.array("pending");
    for (qsizetype i = 0; i < pending.size(); ++i) {
        try {
            state.pending.append(FinanceOutbox::Entry::fromJson(pending.at(i), FinanceDateForm::unixSeconds));
        } catch (JsonDecodingError& error) {
            error.prependPath(QString::number(i));
            error.prependPath(QStringLiteral("pending"));
            throw;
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
                                  .set("pending", entries);
    return JsonWriter::serialize(object);
}
