/*
 * Turns the raw text printed by the tools into model options or into one answer text. For a
 * listing, a reader per output format collects candidates and one shared filter then applies the
 * limits, so the readers needn't validate ids or lengths. For an answer, the outer JSON is read
 * first and the answer object inside it second. Listings drop entries that don't fit, while
 * answers throw, so a caller never gets a half-read answer. No state is kept between calls.
 */
#include "DozudOru/agents/MacAgentOutput.h"

#include "DozudOru/agents/MacAgentClient.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

namespace mac_agent_output {

using Failure = MacAgentClient::Failure;

// Requires exactly one JSON value. Empty text becomes an empty array and "1,2" becomes an array of
// two, and both are refused by the size test although the wrapped text parses.
QJsonValue parse(const QString& text)
{
    QJsonParseError error{};
    // Wrapped so that a bare value (a string, a number) parses as well.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + QByteArray("]"), &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        throw MacAgentOutput::JsonError(("not JSON: " + error.errorString()).toStdString());
    return document.array().first();
}

// The list under `key` when every element is an object, else nothing.
QList<QJsonObject> objects(const QJsonObject& holder, const char* key)
{
    const QJsonValue value = holder.value(QLatin1String(key));
    QList<QJsonObject> list;
    if (!value.isArray())
        return list;
    for (const QJsonValue entry : value.toArray()) {
        // One element that isn't an object discards the whole list, including the objects already
        // collected.
        if (!entry.isObject())
            return {};
        list.append(entry.toObject());
    }
    return list;
}

QStringList lines(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The "text" of an object whose values are all texts.
std::optional<QString> textOf(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    // A single value of another type rejects the object: {"text":"a"} gives "a", but
    // {"text":"a","n":1} gives nothing. Empty text is still returned here, so a caller that minds
    // has to test for it.
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        if (!entry.value().isString())
            return std::nullopt;
    }
    if (!object.contains(QLatin1String("text")))
        return std::nullopt;
    return object.value(QLatin1String("text")).toString();
}

QList<MacAgentModelOption> codexModels(const QString& text)
{
    const QJsonValue document = parse(text);
    QList<MacAgentModelOption> options;
    // A document that isn't an object turns into an empty one here and so yields no models; only
    // text that isn't JSON throws.
    for (const QJsonObject& entry : objects(document.toObject(), "models")) {
        const QJsonValue slug = entry.value(QLatin1String("slug"));
        const QJsonValue name = entry.value(QLatin1String("display_name"));
        // Entries with any other visibility, or without one, are left out of the picker.
        if (entry.value(QLatin1String("visibility")).toString() == QLatin1String("list") && slug.isString()
            && name.isString())
            options.append({slug.toString(), name.toString()});
    }
    return options;
}

QList<MacAgentModelOption> claudeModels(const QString& text)
{
    QList<MacAgentModelOption> options;
    for (const QString& line : lines(text)) {
        QJsonParseError error{};
        // Each line is parsed by itself and a line that isn't JSON is skipped rather than thrown
        // on, so other output around the reply does no harm. After a parse error the object is
        // simply empty.
        const QJsonObject event = QJsonDocument::fromJson(line.toUtf8(), &error).object();
        const QJsonObject response = event.value(QLatin1String("response")).toObject();
        const QJsonValue inner = response.value(QLatin1String("response"));
        if (error.error != QJsonParseError::NoError
            || event.value(QLatin1String("type")).toString() != QLatin1String("control_response")
            || response.value(QLatin1String("request_id")).toString() != QLatin1String("zazor-models")
            || response.value(QLatin1String("subtype")).toString() != QLatin1String("success") || !inner.isObject())
            continue;
        for (const QJsonObject& entry : objects(inner.toObject(), "models")) {
            const QJsonValue id = entry.value(QLatin1String("value"));
            const QJsonValue name = entry.value(QLatin1String("displayName"));
            if (id.isString() && name.isString())
                options.append({id.toString(), name.toString()});
        }
    }
    return options;
}

QList<MacAgentModelOption> cursorModels(const QString& text)
{
    static const QRegularExpression style(QStringLiteral("\x1B\\[[0-9;]*m"));
    static const QString separator = QStringLiteral(" - ");
    QList<MacAgentModelOption> options;
    // Colour sequences go before the split and the trimming; otherwise they would stay in the id
    // and the id pattern would refuse it.
    for (const QString& raw : lines(QString(text).remove(style))) {
        QString line = raw;
        while (!line.isEmpty() && (line.front() == QLatin1Char(' ') || line.front() == QLatin1Char('\t')))
            line.remove(0, 1);
        while (!line.isEmpty() && (line.back() == QLatin1Char(' ') || line.back() == QLatin1Char('\t')))
            line.chop(1);
        QStringList parts = line.split(separator);
        if (parts.size() < 2)
            continue;
        // Only the first separator divides id from name: "m1 - Fast - beta" gives the id "m1" and
        // the name "Fast - beta". Lines without a separator, such as headings, were skipped above.
        const QString id = parts.takeFirst();
        options.append({id, parts.join(separator)});
    }
    return options;
}

QList<MacAgentModelOption> filtered(const QList<MacAgentModelOption>& options)
{
    QList<MacAgentModelOption> kept;
    QSet<QString> seen;
    for (const MacAgentModelOption& option : options) {
        // The limit counts kept options, so refused or repeated entries don't use up places.
        if (kept.size() == MacAgentOutput::mostModels)
            break;
        // Lengths are measured in UTF-8 bytes, not characters: a name of 101 two-byte letters is
        // 202 bytes and is dropped.
        const qsizetype nameSize = option.name.toUtf8().size();
        if (!MacAgentOutput::isModelId(option.id) || nameSize == 0 || nameSize > MacAgentOutput::nameBytes
            || seen.contains(option.id))
            continue;
        // Recorded only once an option is accepted. The first valid entry for an id wins, and a
        // refused one (say, with an empty name) doesn't block a later good entry with the same id.
        seen.insert(option.id);
        kept.append(option);
    }
    return kept;
}

bool usable(const QString& answer)
{
    // Trimming serves only the test for blank text; the size limit applies to the answer as it is,
    // surrounding spaces included.
    return !answer.trimmed().isEmpty() && answer.toUtf8().size() <= MacAgentOutput::answerBytes;
}

}  // namespace mac_agent_output

namespace MacAgentOutput {

QList<MacAgentModelOption> models(const QString& text, MacAgentKind kind)
{
    switch (kind) {
    case MacAgentKind::codex:
        return mac_agent_output::filtered(mac_agent_output::codexModels(text));
    case MacAgentKind::claude:
    case MacAgentKind::teamclaude:
        return mac_agent_output::filtered(mac_agent_output::claudeModels(text));
    case MacAgentKind::cursor:
        return mac_agent_output::filtered(mac_agent_output::cursorModels(text));
    }
    return {};
}

// The first character must be a letter or digit, so an id can't begin with "-" and be taken for
// another option on the tool's command line.
bool isModelId(const QString& id)
{
    // \A and \z anchor the whole text: "$" would also accept a line break
    // before the end, which a tool would then be handed as part of the id.
    static const QRegularExpression pattern(QStringLiteral(R"(\A[A-Za-z0-9][A-Za-z0-9._:/@+\[\]=,-]*\z)"));
    const qsizetype bytes = id.toUtf8().size();
    return bytes > 0 && bytes <= idBytes && pattern.match(id).hasMatch();
}

QString codexAnswer(const QString& text)
{
    using Failure = MacAgentClient::Failure;
    std::optional<QString> answer;
    bool completed = false;
    // Every line must be a JSON object with a text "type": one stray line fails the whole run.
    // Events of other types are passed over.
    for (const QString& line : mac_agent_output::lines(text)) {
        const QJsonValue event = mac_agent_output::parse(line);
        const QJsonValue type = event.toObject().value(QLatin1String("type"));
        if (!event.isObject() || !type.isString())
            throw Failure(Failure::Kind::invalidResponse);
        const QString word = type.toString();
        // A failure event ends the reading at once, even when an answer has already been seen.
        if (word == QLatin1String("turn.failed") || word == QLatin1String("error"))
            throw Failure(Failure::Kind::agentFailed);
        if (word == QLatin1String("turn.completed")) {
            completed = true;
        } else if (word == QLatin1String("item.completed")) {
            const QJsonValue item = event.toObject().value(QLatin1String("item"));
            if (!item.isObject())
                continue;
            const QJsonObject message = item.toObject();
            if (message.value(QLatin1String("type")).toString() != QLatin1String("agent_message")
                || !message.value(QLatin1String("text")).isString())
                continue;
            // The message text is itself JSON and is parsed a second time. The last agent message
            // decides: a later one replaces an earlier answer, and one of the wrong shape clears
            // it, so the run then fails as invalid.
            answer = mac_agent_output::textOf(mac_agent_output::parse(message.value(QLatin1String("text")).toString()));
        }
    }
    // An answer counts only if the turn was also reported as completed, so output cut off after
    // the message is refused.
    if (!answer || !completed || !mac_agent_output::usable(*answer))
        throw Failure(Failure::Kind::invalidResponse);
    return *answer;
}

QString resultAnswer(const QString& text, MacAgentKind kind)
{
    using Failure = MacAgentClient::Failure;
    const QJsonValue document = mac_agent_output::parse(text);
    const QJsonObject result = document.toObject();
    const QJsonValue isError = result.value(QLatin1String("is_error"));
    // "is_error" has to be present as a boolean and false; a missing flag counts as a failure, not
    // as success.
    if (!document.isObject() || result.value(QLatin1String("type")).toString() != QLatin1String("result")
        || result.value(QLatin1String("subtype")).toString() != QLatin1String("success") || !isError.isBool()
        || isError.toBool())
        throw Failure(Failure::Kind::agentFailed);
    // The Claude kinds prefer the structured output. If it is absent or of the wrong shape,
    // reading goes on to the "result" text, the only source for Cursor.
    if (MacAgentKinds::isClaude(kind)) {
        if (const std::optional<QString> structured =
                mac_agent_output::textOf(result.value(QLatin1String("structured_output"))))
            return *structured;
    }
    const QJsonValue body = result.value(QLatin1String("result"));
    if (body.isString()) {
        // Here "result" is a text that holds JSON again, so a body such as {"text":"Hi"} yields
        // "Hi". Plain prose in it makes the parser throw JsonError instead of the failure below.
        if (const std::optional<QString> answer = mac_agent_output::textOf(mac_agent_output::parse(body.toString())))
            return *answer;
    }
    throw Failure(Failure::Kind::invalidResponse);
}

}  // namespace MacAgentOutput
