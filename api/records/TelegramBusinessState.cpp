/*
 * Converts the ten status and settings values of the bot link to and from JSON.
 */
#include "api/records/TelegramBusinessState.h"

#include "api/client/Json.h"

TelegramBusinessState TelegramBusinessState::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("TelegramBusinessState"));
    // The list runs across each row, not down the columns, and must follow the member order:
    // linked is second and botUsername third. Neighbours of one type, such as available and
    // linked, could trade places without a compile error.
    return {r.boolean("available"),     r.boolean("linked"),         r.string("botUsername"),
            r.string("mode"),           r.boolean("connected"),      r.optDate("consentAt"),
            r.string("consentVersion"), r.integer("retentionDays"),  r.optInteger("pending"),
            r.optBoolean("autoParse")};
}

QJsonValue TelegramBusinessState::toJson() const
{
    return JsonWriter()
        .set("available", available)
        .set("linked", linked)
        .set("botUsername", botUsername)
        .set("mode", mode)
        .set("connected", connected)
        .set("consentAt", consentAt)
        .set("consentVersion", consentVersion)
        .set("retentionDays", retentionDays)
        .set("pending", pending)
        .set("autoParse", autoParse);
}
