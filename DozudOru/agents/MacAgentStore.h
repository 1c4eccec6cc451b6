#pragma once

#include "DozudOru/agents/MacAgentClient.h"
#include "DozudOru/agents/MacAgentKind.h"
#include "design-system/ui/TaskGuard.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

class QSettings;

// The coding-agent choices of one user: the chosen tool, how Claude is
// reached, the two consents per tool (it may answer; it may see the
// account's context), the default model per tool, and the tools' last
// known statuses. Choices and consents live in the user defaults under keys
// that carry the user's id; statuses live in memory.
//
// Main thread only; every setter notifies only on a change.
class MacAgentStore : public QObject {
    Q_OBJECT
public:
    enum class ClaudeConnection { automatic, direct, teamclaude };
    // Makes the client of one kind; the platform's by default.
    using ClientFactory = std::function<std::unique_ptr<MacAgentClient>(MacAgentKind)>;

    MacAgentStore(QString userId, QSettings& defaults, QObject* parent = nullptr, ClientFactory makeClient = {});
    ~MacAgentStore() override;

    const QString& userId() const { return userId_; }

    MacAgentKind agent() const { return agent_; }
    // Stores the choice (the key is written even for the same agent).
    void setAgent(MacAgentKind agent);
    ClaudeConnection claudeConnection() const { return claudeConnection_; }
    void setClaudeConnection(ClaudeConnection connection);
    // "claude" for either Claude kind, else the agent's word; setting
    // "claude" chooses the Claude kind of the connection, an unknown word
    // codex.
    QString provider() const;
    void setProvider(const QString& provider);

    // The chosen agent may answer / may see the account's context.
    bool agentConsent() const { return consent(agent_); }
    void setAgentConsent(bool on);
    bool contextConsent() const { return contextConsent(agent_); }
    void setContextConsent(bool on);

    bool consent(MacAgentKind kind) const;
    bool contextConsent(MacAgentKind kind) const;
    // The model chosen for a kind; none means the tool's default.
    std::optional<QString> model(MacAgentKind kind) const;
    // The chosen agent's default model, empty for automatic.
    QString chosenModel() const { return chosenModels_.value(agent_); }
    void setChosenModel(const QString& model);

    // The last successful check of a kind, and of the chosen agent.
    std::optional<MacAgentClient::Status> status(MacAgentKind kind) const;
    std::optional<MacAgentClient::Status> agentStatus() const { return status(agent_); }
    bool isReady() const;
    // The models the chosen agent's last check listed.
    QList<MacAgentModelOption> models() const;
    // True for no model, else when the kind's last status lists it.
    bool isModelAvailable(const std::optional<QString>& model, MacAgentKind kind) const;
    // "<kind title> · <model name>", "Automatic" without a model.
    QString modelLabel(MacAgentKind kind, const std::optional<QString>& model) const;
    MacAgentClient* engine(MacAgentKind kind) const;
    MacAgentClient* agentEngine() const { return engine(agent_); }
    // Codex, the Claude kind of the connection setting, Cursor.
    QList<MacAgentKind> agentOptions() const;

    bool checking() const { return checking_; }
    const std::optional<QString>& problem() const { return problem_; }
    // Checks the chosen agent again, or with `all` every offered kind and
    // every kind whose consent is on; a call while one runs does nothing.
    // With a guard the check belongs to that task: once the guard dies it
    // stops after the current tool call, drops that call's result and keeps
    // the statuses gathered before it.
    QCoro::Task<> check(bool all = false, std::optional<TaskGuard> guard = std::nullopt);
    // Signs the Cursor agent in and checks it again; does nothing for the
    // other agents or while a check runs.
    QCoro::Task<> login();

Q_SIGNALS:
    void changed();
    void agentChanged();
    void agentConsentChanged();
    void agentContextChanged();

private:
    struct Consent {
        bool enabled = false;
        bool context = false;
    };

    MacAgentKind claudeKind() const;
    QString key(MacAgentKind kind, const char* name) const;
    bool storedSwitch(MacAgentKind kind, const char* name) const;
    void persistSwitch(MacAgentKind kind, const char* name, bool on);
    void setStatus(MacAgentKind kind, const std::optional<MacAgentClient::Status>& status);
    void setProblem(const std::optional<QString>& problem);
    void setChecking(bool checking);

    QString userId_;
    QSettings& defaults_;
    QHash<MacAgentKind, std::shared_ptr<MacAgentClient>> clients_;
    QHash<MacAgentKind, Consent> consents_;
    QHash<MacAgentKind, MacAgentClient::Status> statuses_;
    QHash<MacAgentKind, QString> chosenModels_;
    MacAgentKind agent_ = MacAgentKind::codex;
    ClaudeConnection claudeConnection_ = ClaudeConnection::automatic;
    bool checking_ = false;
    std::optional<QString> problem_;
};
