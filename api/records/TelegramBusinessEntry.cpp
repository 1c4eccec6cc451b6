/*
 * Converts an inbox entry to and from JSON together with its nested parts. Reading hands the
 * source, each draft and each created task to the fromJson of its own type, and writing puts them
 * back under the same keys.
 */
#include "api/records/TelegramBusinessEntry.h"

#include "api/client/Json.h"

TelegramBusinessEntry::Source TelegramBusinessEntry::Source::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Source"));
    // text, author and chat are adjacent texts, so only their order here keeps an author from
    // landing in chat.
    return {r.string("text"), r.string("author"), r.string("chat"), r.boolean("outgoing"), r.date("date")};
}

QJsonValue TelegramBusinessEntry::Source::toJson() const
{
    return JsonWriter()
        .set("text", text)
        .set("author", author)
        .set("chat", chat)
        .set("outgoing", outgoing)
        .set("date", date);
}

TelegramBusinessEntry::Created TelegramBusinessEntry::Created::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Created"));
    return {r.string("id"), r.string("spaceId")};
}

QJsonValue TelegramBusinessEntry::Created::toJson() const
{
    return JsonWriter().set("id", id).set("spaceId", spaceId);
}

TelegramBusinessEntry TelegramBusinessEntry::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("TelegramBusinessEntry"));
    // source is the one optional part, so an entry without its message still reads, with source
    // left empty.
    return {r.string("id"),
            r.integer("version"),
            r.string("status"),
            r.boolean("sourceChanged"),
            r.optRecord<Source>("source"),
            r.list<TelegramBusinessDraft>("drafts"),
            r.list<Created>("created"),
            r.date("expiresAt")};
}

QJsonValue TelegramBusinessEntry::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("version", version)
        .set("status", status)
        .set("sourceChanged", sourceChanged)
        .set("source", source)
        .set("drafts", drafts)
        .set("created", created)
        .set("expiresAt", expiresAt);
}
