#pragma once

#include "DozudOru/agents/MacAgentKind.h"
#include "DozudOru/agents/MacAgentModelOption.h"
#include "ZazorKit/assistant/LocalFormat.h"
#include "ZazorKit/assistant/LocalMessage.h"
#include "ZazorKit/assistant/LocalModel.h"
#include "api/records/WireWords.h"
#include "design-system/ui/TaskGuard.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class AgentProcess;

// The client of one coding-agent tool installed on this computer: finds its
// executable, checks its version, options and sign-in, reads the models it
// offers, and runs conversations through it as a local model would answer
// them. Every request is one isolated child process (AgentProcess), or goes
// to the runner a test gives instead.
//
// Main thread only. Runs do not overlap: a second run while one is under
// way fails with `busy`; checks are not guarded.
class MacAgentClient : public LocalModel, public std::enable_shared_from_this<MacAgentClient> {
public:
    enum class State { ready, login_required, not_found, unsupported };

    struct Status {
        State state = State::not_found;
        std::optional<QString> version;
        QList<MacAgentModelOption> models;

        bool operator==(const Status&) const = default;
    };

    // Why a request got no answer; carries no text of its own.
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

    // One child process: what to start, what to write to it, how long it
    // may take, where it runs, and variables laid over what it inherits.
    struct Request {
        QString executable;
        QStringList arguments;
        std::optional<QString> input;
        double timeout = 0;
        std::optional<QString> cwd;
        QHash<QString, QString> environment;
    };

    // What a finished child gave back: its standard output, the first 8 KiB
    // of its standard error, and its exit status.
    struct Output {
        QString text;
        QString diagnostic;
        int status = 0;
    };

    using Runner = std::function<QCoro::Task<Output>(Request)>;

    // With no `candidates` the tool is looked for in the usual folders; with
    // no `runner` every request is a child process of this program.
    explicit MacAgentClient(MacAgentKind kind, std::optional<QStringList> candidates = std::nullopt,
                            Runner runner = {});
    ~MacAgentClient() override;

    MacAgentKind kind() const { return kind_; }
    const QStringList& candidates() const { return candidates_; }
    const std::optional<QString>& selected() const { return selected_; }
    bool authenticated() const { return authenticated_; }
    const QSet<QString>& availableModels() const { return availableModels_; }
    bool active() const { return active_; }
    bool usesSystemRunner() const { return usesSystemRunner_; }

    // Where the codex profile is read from (the program's resource unless a
    // test says otherwise).
    void setProfilePath(const QString& path) { profilePath_ = path; }

    // One request to the tool with the kind's environment entries.
    QCoro::Task<Output> execute(QString executable, QStringList arguments, std::optional<QString> input,
                                double timeout, std::optional<QString> cwd);
    // Looks for the tool and asks it who is signed in and what it offers.
    // Once `guard` is dead no further executable is tried: the check throws
    // Failure `cancelled` instead.
    virtual QCoro::Task<Status> status(std::optional<TaskGuard> guard = std::nullopt);
    // The models `executable` offers, in its order.
    QCoro::Task<QList<MacAgentModelOption>> models(QString executable);
    // Signs the Cursor agent in; throws Failure.
    virtual QCoro::Task<> login();
    // A new private working folder (0700) for one request; throws
    // std::runtime_error when it cannot be made.
    QString makeWorkspace() const;

    QCoro::Task<QString> complete(QList<LocalMessage> conversation, std::optional<LocalFormat> format,
                                  int maxTokens) override;
    // The tool's answer to `conversation`, in `format` (free text without
    // one), with `model` or the tool's default; throws Failure.
    virtual QCoro::Task<QString> complete(QList<LocalMessage> conversation, std::optional<LocalFormat> format,
                                          int maxTokens, std::optional<QString> model);

    // Stops every child this client has running; their requests fail with
    // `cancelled`.
    void cancel();
    // Stops the run under way, when there is one: its child is asked to
    // end (and killed soon after) and the run fails with `cancelled`; a
    // child that has not started never starts. Status checks and model
    // lists running beside it go on.
    virtual void stopRun();

    // The paths tried for `kind`: the user's own program folders, then
    // every absolute entry of `path` (relative entries are never searched),
    // without duplicates.
    static QStringList searchCandidates(MacAgentKind kind, const QString& home, const QString& path,
                                        const QStringList& nodeFolders);

private:
    QCoro::Task<std::optional<Status>> probe(QString executable, std::optional<Status>& remembered);
    QCoro::Task<bool> signedIn(QString executable);
    QCoro::Task<QString> runIn(QString workspace, QString executable, QList<LocalMessage> conversation,
                               std::optional<LocalFormat> format, std::optional<QString> model);
    QHash<QString, QString> environmentEntries(const QString& executable) const;
    Request request(const QString& executable, const QStringList& arguments, const std::optional<QString>& input,
                    double timeout, const std::optional<QString>& cwd) const;

    MacAgentKind kind_;
    QStringList candidates_;
    Runner runner_;
    bool usesSystemRunner_;
    std::optional<QString> selected_;
    bool authenticated_ = false;
    QSet<QString> availableModels_;
    bool active_ = false;
    QString profilePath_;
    // The children of this client's requests, for cancel().
    struct Runs;
    std::shared_ptr<Runs> runs_;
};

constexpr std::array<std::pair<MacAgentClient::State, const char*>, 4> wireWords(MacAgentClient::State)
{
    return {{{MacAgentClient::State::ready, "ready"},
             {MacAgentClient::State::login_required, "login_required"},
             {MacAgentClient::State::not_found, "not_found"},
             {MacAgentClient::State::unsupported, "unsupported"}}};
}
