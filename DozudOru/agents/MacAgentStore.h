#pragma once

#include "DozudOru/agents/MacAgentClient.h"
#include "DozudOru/agents/MacAgentKind.h"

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
    void setAgent(MacAgentKind agent);
    ClaudeConnection claudeConnection() const { return claudeConnection_; }
    void setClaudeConnection(ClaudeConnection connection);

    // The chosen agent may answer / may see the account's context.
    bool agentConsent() const { return consent(agent_); }
    void setAgentConsent(bool on);
    bool agentContext() const { return sharesContext(agent_); }
    void setAgentContext(bool on);

    bool consent(MacAgentKind kind) const;
    bool sharesContext(MacAgentKind kind) const;
    // The model chosen for a kind; none means the tool's default.
    std::optional<QString> chosenModel(MacAgentKind kind) const;
    // Chooses the chosen agent's default model (empty: automatic).
    void setChosenModel(const QString& model);

    // The last successful check of a kind.
    std::optional<MacAgentClient::Status> status(MacAgentKind kind) const;
    // True for no model, else when the kind's last status lists it.
    bool offersModel(const std::optional<QString>& model, MacAgentKind kind) const;
    // "<kind title> · <model name>", "Automatic" without a model.
    QString modelOptions(MacAgentKind kind, const std::optional<QString>& model) const;
    MacAgentClient* client(MacAgentKind kind) const;
    // Codex, the Claude kind of the connection setting, Cursor.
    QList<MacAgentKind> offeredKinds() const;

    bool checking() const { return checking_; }
    const std::optional<QString>& problem() const { return problem_; }
    // Checks the chosen agent again, or with `all` every offered kind and
    // every kind whose consent is on; a call while one runs does nothing.
    QCoro::Task<> check(bool all = false);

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
