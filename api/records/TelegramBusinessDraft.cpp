/*
 * Builds a draft from separate values, from an AI draft or from JSON, and writes it back. All
 * three ways end in the four-argument constructor, and due stays a text until dueDate parses it.
 */
#include "api/records/TelegramBusinessDraft.h"

#include "api/client/Json.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/AiDraft.h"

// Inside each pair of parentheses the name means the parameter, which is moved into the member of
// the same name.
TelegramBusinessDraft::TelegramBusinessDraft(QString title, std::optional<QString> notes, std::optional<QString> due,
                                             QStringList steps)
    : title(std::move(title)), notes(std::move(notes)), due(std::move(due)), steps(std::move(steps))
{
}

TelegramBusinessDraft::TelegramBusinessDraft(const Components::Schemas::AiDraft& draft)
    : TelegramBusinessDraft(draft.title, draft.notes, draft.due, draft.steps.value_or(QStringList()))
{
}

std::optional<QDateTime> TelegramBusinessDraft::dueDate() const
{
    return due ? ZazorClient::decodeDate(*due) : std::nullopt;
}

TelegramBusinessDraft TelegramBusinessDraft::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("TelegramBusinessDraft"));
    return {r.string("title"), r.optString("notes"), r.optString("due"), r.list<QString>("steps")};
}

QJsonValue TelegramBusinessDraft::toJson() const
{
    JsonWriter writer;
    writer.set("title", title);
    // An explicit null keeps the key in the output when there is no note; due below is handled the
    // same way.
    if (notes)
        writer.set("notes", *notes);
    else
        writer.setNull("notes");
    if (due)
        writer.set("due", *due);
    else
        writer.setNull("due");
    return writer.set("steps", steps);
}
