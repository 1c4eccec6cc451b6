#pragma once

#include "DozudOru/agents/MacAgentKind.h"
#include "DozudOru/agents/MacAgentModelOption.h"
#include "ZazorKit/assistant/LocalFormat.h"
#include "ZazorKit/assistant/LocalMessage.h"
#include "api/records/WireWords.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <exception>
#include <optional>

// The client of one coding-agent tool installed on this computer: whether
// it is there and signed in, the models it offers, and answers to prompts.
class MacAgentClient {
public:
    enum class State { ready, login_required, not_found, unsupported };

    struct Status {
        State state = State::not_found;
        std::optional<QString> version;
        QList<MacAgentModelOption> models;

        bool operator==(const Status&) const = default;
    };

    // Why a prompt got no answer.
    class Failure : public std::exception {
    public:
        enum class Kind { invalidResponse, requestTooLarge, busy, timedOut, agentFailed, cancelled };

        explicit Failure(Kind kind);
        Kind kind() const { return kind_; }
        const char* what() const noexcept override { return what_.constData(); }

    private:
        Kind kind_;
        QByteArray what_;
    };

    explicit MacAgentClient(MacAgentKind kind) : kind_(kind) {}
    virtual ~MacAgentClient() = default;

    MacAgentKind kind() const { return kind_; }

    // Looks for the tool and asks it who is signed in and what it offers.
    virtual QCoro::Task<Status> status() = 0;
    // The tool's answer to `prompt`, in `format` (free text without one),
    // with `model` or the tool's default; throws Failure.
    virtual QCoro::Task<QString> complete(QList<LocalMessage> prompt, std::optional<LocalFormat> format,
                                          int maxTokens, std::optional<QString> model) = 0;

private:
    MacAgentKind kind_;
};

constexpr std::array<std::pair<MacAgentClient::State, const char*>, 4> wireWords(MacAgentClient::State)
{
    return {{{MacAgentClient::State::ready, "ready"},
             {MacAgentClient::State::login_required, "login_required"},
             {MacAgentClient::State::not_found, "not_found"},
             {MacAgentClient::State::unsupported, "unsupported"}}};
}
