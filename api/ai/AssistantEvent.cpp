#include "api/ai/AssistantEvent.h"

#include "api/client/Json.h"

#include <QtCore/QRegularExpression>

using Components::Schemas::AiChat;
using Components::Schemas::AiChatStep;

namespace assistant_event {

// Standard Base64 with its padding and nothing else: no line breaks, no
// blanks, no URL alphabet.
std::optional<QByteArray> strictBase64(const QString& text)
{
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?")));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// The event of a known "type" word other than "error"; throws when a key
// does not read, none for an unknown word or a preview that is not Base64.
std::optional<AssistantEvent> read(const QString& type, const JsonReader& r)
{
    if (type == u"asked")
        return AssistantEvent{AssistantEvent::Asked{r.record<AiChat>("chat"), r.record<ChatMessage>("message")}};
    if (type == u"step")
        return AssistantEvent{AssistantEvent::Step{r.record<AiChatStep>("step")}};
    if (type == u"done")
        return AssistantEvent{AssistantEvent::Done{r.record<AiChat>("chat"), r.list<ChatMessage>("messages")}};
    if (type == u"partial") {
        if (std::optional<QByteArray> image = strictBase64(r.string("image")))
            return AssistantEvent{AssistantEvent::Partial{*image}};
    }
    return std::nullopt;
}

}  // namespace assistant_event

std::optional<AssistantEvent> AssistantEvent::fromData(const QString& data)
{
    QJsonValue json;
    QString type;
    try {
        json = JsonReader::parse(data.toUtf8());
        type = JsonReader(json).string("type");
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
    const JsonReader r(json);
    if (type == u"error") {
        try {
            return AssistantEvent{Failed{r.string("code")}};
        } catch (const JsonDecodingError&) {
            return AssistantEvent{Failed{QStringLiteral("failed")}};
        }
    }
    try {
        return assistant_event::read(type, r);
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}
