/*
 * Writes the choice of where a chat goes as JSON, reads it back and answers which agent, model or
 * device it names. toJson gives an object with one member named after the case; fromJson finds
 * that member and lets payload read what is inside. The case names are spelled out in caseNames,
 * payload and toJson, so a new case has to be added to all three.
 */
#include "DozudOru/models/AiChatSelection.h"

#include "api/client/JsonReader.h"

#include <array>

namespace ai_chat_selection {

constexpr std::array<const char*, 5> caseNames{"settings", "agent", "agentModel", "device", "remote"};

// Joins the lambdas into one visitor, so that std::visit does not compile when a case has no
// lambda to take it.
template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};

// The payload of the case named `name`, read from its object.
AiChatSelection::Value payload(const QString& name, const JsonReader& r)
{
    if (name == QLatin1String("agent"))
        return AiChatSelection::Agent{r.string("_0")};
    if (name == QLatin1String("agentModel"))
        return AiChatSelection::AgentModel{r.string("agent"), r.string("model")};
    if (name == QLatin1String("device"))
        return AiChatSelection::Device{r.string("_0")};
    if (name == QLatin1String("remote"))
        return AiChatSelection::Remote{r.string("provider"), r.string("model")};
    // fromJson passes names from caseNames only, so this is reached for "settings"; a name added
    // there but not here would be read as Settings.
    return AiChatSelection::Settings{};
}

}  // namespace ai_chat_selection

std::optional<QString> AiChatSelection::agentId() const
{
    if (const Agent* agent = as<Agent>())
        return agent->agent;
    if (const AgentModel* agentModel = as<AgentModel>())
        return agentModel->agent;
    return std::nullopt;
}

std::optional<QString> AiChatSelection::agentModel() const
{
    if (const AgentModel* agentModel = as<AgentModel>())
        return agentModel->model;
    return std::nullopt;
}

std::optional<QString> AiChatSelection::deviceId() const
{
    if (const Device* device = as<Device>())
        return device->id;
    return std::nullopt;
}

QJsonObject AiChatSelection::toJson() const
{
    using ai_chat_selection::Overloaded;
    return std::visit(
        Overloaded{
            [](const Settings&) { return QJsonObject{{"settings", QJsonObject()}}; },
            [](const Agent& c) { return QJsonObject{{"agent", QJsonObject{{"_0", c.agent}}}}; },
            [](const AgentModel& c) {
                return QJsonObject{{"agentModel", QJsonObject{{"agent", c.agent}, {"model", c.model}}}};
            },
            [](const Device& c) { return QJsonObject{{"device", QJsonObject{{"_0", c.id}}}}; },
            [](const Remote& c) {
                return QJsonObject{{"remote", QJsonObject{{"provider", c.provider}, {"model", c.model}}}};
            },
        },
        value_);
}

AiChatSelection AiChatSelection::fromJson(const QJsonValue& value)
{
    const JsonReader outer(value, QStringLiteral("AiChatSelection"));
    QStringList present;
    for (const char* name : ai_chat_selection::caseNames) {
        // Unknown members are not counted: {"settings":{},"x":1} is accepted, while {} and an
        // object with both "agent" and "device" are refused below.
        if (outer.json().contains(QLatin1String(name)))
            present.append(QString::fromLatin1(name));
    }
    if (present.size() != 1)
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch,
                                QStringLiteral("Invalid number of keys found, expected one."));
    const QString name = present.first();
    try {
        return ai_chat_selection::payload(name, JsonReader(outer.json().value(name)));
    } catch (JsonDecodingError& error) {
        // The payload's reader does not know under which member it lies, so the case name is put
        // before the path and the same error goes on.
        error.prependPath(name);
        throw;
    }
}
