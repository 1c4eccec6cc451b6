#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <optional>
#include <variant>

// Where the messages of one chat go: wherever the AI settings say, a coding
// agent on this computer (with its default model or a named one), a model
// on the device ("apple" is the system's own), or a named cloud model.
class AiChatSelection {
public:
    struct Settings {
        bool operator==(const Settings&) const = default;
    };
    struct Agent {
        QString agent;
        bool operator==(const Agent&) const = default;
    };
    struct AgentModel {
        QString agent;
        QString model;
        bool operator==(const AgentModel&) const = default;
    };
    struct Device {
        QString id;
        bool operator==(const Device&) const = default;
    };
    struct Remote {
        QString provider;
        QString model;
        bool operator==(const Remote&) const = default;
    };
    using Value = std::variant<Settings, Agent, AgentModel, Device, Remote>;

    AiChatSelection() = default;
    AiChatSelection(Value value) : value_(std::move(value)) {}

    static AiChatSelection settings() { return AiChatSelection(Settings{}); }
    static AiChatSelection agent(QString agent) { return AiChatSelection(Agent{std::move(agent)}); }
    static AiChatSelection agentModel(QString agent, QString model)
    {
        return AiChatSelection(AgentModel{std::move(agent), std::move(model)});
    }
    static AiChatSelection device(QString id) { return AiChatSelection(Device{std::move(id)}); }
    static AiChatSelection remote(QString provider, QString model)
    {
        return AiChatSelection(Remote{std::move(provider), std::move(model)});
    }

    const Value& value() const { return value_; }
    template <class Case> bool is() const { return std::holds_alternative<Case>(value_); }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    // The agent of `agent` and `agentModel`.
    std::optional<QString> agentId() const;
    // The model of `agentModel` only.
    std::optional<QString> agentModel() const;
    // The model id of `device`.
    std::optional<QString> deviceId() const;

    bool operator==(const AiChatSelection&) const = default;

    // One member named after the case, holding the payload ("_0" for the
    // single unnamed payload of `agent` and `device`).
    QJsonObject toJson() const;
    // Throws JsonDecodingError unless exactly one known member is present
    // and its payload is complete; unknown members are ignored.
    static AiChatSelection fromJson(const QJsonValue& value);

private:
    Value value_ = Settings{};
};
