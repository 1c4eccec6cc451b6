/*
 * Decodes one window of chat messages entry by entry, so that an unreadable entry costs only
 * itself. Each entry is tried as a full message first; when that fails, its seq alone is read, and
 * either way the seq moves the window's bounds.
 */
#include "api/talk/LossyTalkMessagePage.h"

#include "api/client/JsonReader.h"

#include <QtCore/QJsonArray>

namespace {

std::optional<qint64> sequenceOf(const QJsonValue& entry)
{
    try {
        return JsonReader(entry, QStringLiteral("TalkMessage")).integer("seq");
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

}  // namespace

LossyTalkMessagePage LossyTalkMessagePage::fromJson(const QJsonValue& value)
{
    const JsonReader reader(value, QStringLiteral("TalkMessagePage"));
    LossyTalkMessagePage page;
    page.hasMore = reader.boolean("hasMore");
    for (const QJsonValue& entry : reader.array("items")) {
        std::optional<qint64> sequence;
        try {
            page.items.append(Components::Schemas::TalkMessage::fromJson(entry));
            sequence = page.items.last().seq;
        } catch (const JsonDecodingError&) {
            sequence = sequenceOf(entry);
        }
        // An entry without a readable seq leaves both bounds alone.
        if (!sequence)
            continue;
        // Bounds follow list order, not size: seqs 7, 5, 6 give first 7 and last 6.
        if (!page.firstSequence)
            page.firstSequence = sequence;
        page.lastSequence = sequence;
    }
    return page;
}
