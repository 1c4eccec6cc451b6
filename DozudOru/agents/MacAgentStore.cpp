/*
 * Holds one user's coding-agent settings in memory, mirrors them to QSettings and runs the tools'
 * status checks. The constructor reads the stored values once; afterwards getters answer from
 * members, while the public setters write the setting first and then signal if the value differs.
 * check() asks the clients one after another and feeds setStatus() and setProblem(), on whose
 * results isReady(), models() and the labels rest. checking_ is shared by check() and login(), so
 * a check and a sign-in do not overlap. After waiting, both test a QPointer before touching a
 * member, because the store may be gone by then.
 */
#include "DozudOru/agents/MacAgentStore.h"

#include "DozudOru/agents/MacAgentIsolation.h"
#include "l10n/generated/Ai.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

#include <algorithm>
#include <utility>

namespace mac_agent_store {

// Raising this number makes consents stored under the former one read as off, so the user has to
// switch them on again.
constexpr int consentVersion = 1;

// Reads back what connectionWord() writes; a missing or unknown word becomes automatic. Both
// functions must use the same words, or a saved choice is lost at the next load.
MacAgentStore::ClaudeConnection connectionOf(const QString& stored)
{
    if (stored == QLatin1String("teamclaude"))
        return MacAgentStore::ClaudeConnection::teamclaude;
    if (stored == QLatin1String("direct"))
        return MacAgentStore::ClaudeConnection::direct;
    return MacAgentStore::ClaudeConnection::automatic;
}

QString connectionWord(MacAgentStore::ClaudeConnection connection)
{
    switch (connection) {
    case MacAgentStore::ClaudeConnection::direct:
        return QStringLiteral("direct");
    case MacAgentStore::ClaudeConnection::teamclaude:
        return QStringLiteral("teamclaude");
    case MacAgentStore::ClaudeConnection::automatic:
        break;
    }
    return QStringLiteral("automatic");
}

}  // namespace mac_agent_store

MacAgentStore::MacAgentStore(QString userId, QSettings& defaults, QObject* parent, ClientFactory makeClient)
    : QObject(parent), userId_(std::move(userId)), defaults_(defaults)
{
    using namespace mac_agent_store;
    for (const MacAgentKind kind : allCases<MacAgentKind>()) {
        clients_.insert(kind, makeClient ? std::shared_ptr<MacAgentClient>(makeClient(kind))
                                         : std::make_shared<MacAgentClient>(kind));
        consents_.insert(kind, Consent{storedSwitch(kind, "enabled"), storedSwitch(kind, "context")});
        chosenModels_.insert(kind, defaults_.value(key(kind, "model")).toString());
    }
    // The connection has to be loaded before the agent, because claudeKind() reads it a few lines
    // on.
    claudeConnection_ = connectionOf(defaults_.value(QStringLiteral("ai.agent.%1.claudeConnection").arg(userId_)).toString());
    agent_ = fromRaw<MacAgentKind>(defaults_.value(QStringLiteral("ai.agent.%1.provider").arg(userId_)).toString())
                 .value_or(MacAgentKind::codex);
    // The stored Claude kind may not fit the connection: teamclaude stored beside the connection
    // direct becomes claude here. Only memory changes; the stored word stays until the next
    // setAgent().
    if (MacAgentKinds::isClaude(agent_))
        agent_ = claudeKind();
}

// The tools still running for this account end with it.
MacAgentStore::~MacAgentStore()
{
    // Dropping the hash would not end a client that a suspended check() or login() still holds by
    // shared pointer, so the cancel is explicit.
    for (const std::shared_ptr<MacAgentClient>& client : std::as_const(clients_))
        client->cancel();
}

void MacAgentStore::setAgent(MacAgentKind agent)
{
    defaults_.setValue(QStringLiteral("ai.agent.%1.provider").arg(userId_), toRaw(agent));
    if (agent_ == agent)
        return;
    agent_ = agent;
    // Consents are kept per tool, so another agent also changes what agentConsent() and
    // contextConsent() return; their signals go out although no switch was touched.
    Q_EMIT agentChanged();
    Q_EMIT agentConsentChanged();
    Q_EMIT agentContextChanged();
    Q_EMIT changed();
}

void MacAgentStore::setClaudeConnection(ClaudeConnection connection)
{
    defaults_.setValue(QStringLiteral("ai.agent.%1.claudeConnection").arg(userId_),
                       mac_agent_store::connectionWord(connection));
    const bool same = claudeConnection_ == connection;
    // claudeKind() reads this member, so the new value must be in place before the agent moves to
    // the matching Claude kind. With codex or cursor chosen, the agent stays as it is.
    claudeConnection_ = connection;
    if (MacAgentKinds::isClaude(agent_))
        setAgent(claudeKind());
    if (!same)
        Q_EMIT changed();
}

void MacAgentStore::setAgentConsent(bool on)
{
    // Written even when the switch already stands this way: switching on again renews the stored
    // version and time of acceptance, without a signal.
    persistSwitch(agent_, "enabled", on);
    if (std::exchange(consents_[agent_].enabled, on) == on)
        return;
    Q_EMIT agentConsentChanged();
    Q_EMIT changed();
}

void MacAgentStore::setContextConsent(bool on)
{
    persistSwitch(agent_, "context", on);
    if (std::exchange(consents_[agent_].context, on) == on)
        return;
    Q_EMIT agentContextChanged();
    Q_EMIT changed();
}

bool MacAgentStore::consent(MacAgentKind kind) const
{
    return consents_.value(kind).enabled;
}

bool MacAgentStore::contextConsent(MacAgentKind kind) const
{
    return consents_.value(kind).context;
}

std::optional<QString> MacAgentStore::model(MacAgentKind kind) const
{
    const QString model = chosenModels_.value(kind);
    // An empty entry in chosenModels_ stands for the automatic choice, so callers get no value
    // instead of an empty id.
    return model.isEmpty() ? std::nullopt : std::optional<QString>(model);
}

void MacAgentStore::setChosenModel(const QString& model)
{
    defaults_.setValue(key(agent_, "model"), model);
    if (std::exchange(chosenModels_[agent_], model) != model)
        Q_EMIT changed();
}

std::optional<MacAgentClient::Status> MacAgentStore::status(MacAgentKind kind) const
{
    const auto found = statuses_.constFind(kind);
    return found == statuses_.cend() ? std::nullopt : std::optional<MacAgentClient::Status>(*found);
}

bool MacAgentStore::isModelAvailable(const std::optional<QString>& model, MacAgentKind kind) const
{
    if (!model)
        return true;
    const std::optional<MacAgentClient::Status> known = status(kind);
    // Without a status a named model counts as unavailable, so this stays false until a check of
    // that kind has succeeded.
    return known && std::any_of(known->models.cbegin(), known->models.cend(),
                                [&](const MacAgentModelOption& option) { return option.id == *model; });
}

QString MacAgentStore::modelLabel(MacAgentKind kind, const std::optional<QString>& model) const
{
    // The id itself serves as the name while no status lists it, so a chosen model can still be
    // told apart before the first check.
    QString name = model.value_or(L10n::Ai::LocalAgent::automatic());
    if (const std::optional<MacAgentClient::Status> known = status(kind); known && model) {
        for (const MacAgentModelOption& option : known->models) {
            if (option.id == *model) {
                name = option.name;
                break;
            }
        }
    }
    return MacAgentKinds::title(kind) + QStringLiteral(" · ") + name;
}

MacAgentClient* MacAgentStore::engine(MacAgentKind kind) const
{
    // The pointer is borrowed: the store keeps ownership, so callers must not delete it or keep it
    // beyond the store's life.
    return clients_.value(kind).get();
}

QList<MacAgentKind> MacAgentStore::agentOptions() const
{
    return {MacAgentKind::codex, claudeKind(), MacAgentKind::cursor};
}

QCoro::Task<> MacAgentStore::check(bool all, std::optional<TaskGuard> guard)
{
    if (checking_)
        co_return;
    setChecking(true);
    QList<MacAgentKind> kinds;
    for (const MacAgentKind kind : allCases<MacAgentKind>()) {
        // With the connection direct and consent still on for teamclaude, a full check covers
        // codex, claude, cursor and teamclaude. The list is fixed before the first wait, so later
        // changes of agent or consent do not alter this run.
        if (all ? agentOptions().contains(kind) || consent(kind) : kind == agent_)
            kinds.append(kind);
    }
    const QPointer<MacAgentStore> self(this);
    for (const MacAgentKind kind : kinds) {
        // The client stays alive while its check runs, whatever the store does.
        const std::shared_ptr<MacAgentClient> checked = clients_.value(kind);
        if (!checked)
            continue;
        std::optional<MacAgentClient::Status> result;
        try {
            result = co_await checked->status(guard);
        } catch (const std::exception&) {
            // A failed call is treated as no status. setStatus() then removes the former one, so
            // isReady() does not go on reporting an old success.
            result.reset();
        }
        if (!self)
            co_return;
        if (guard && !*guard) {
            // The flag must be cleared on this early exit too, or later calls of check() and
            // login() would return at once.
            setChecking(false);
            co_return;
        }
        setStatus(kind, result);
        // The user may have switched agents during the wait. The result is still stored under its
        // own kind, but only the agent chosen now may set or clear the problem.
        if (kind == agent_)
            setProblem(result ? std::nullopt : std::optional<QString>(L10n::Ai::LocalAgent::disconnected()));
    }
    setChecking(false);
}

QString MacAgentStore::provider() const
{
    return MacAgentKinds::isClaude(agent_) ? QStringLiteral("claude") : toRaw(agent_);
}

void MacAgentStore::setProvider(const QString& provider)
{
    if (provider == QLatin1String("claude"))
        setAgent(claudeKind());
    else
        setAgent(fromRaw<MacAgentKind>(provider).value_or(MacAgentKind::codex));
}

bool MacAgentStore::isReady() const
{
    const std::optional<MacAgentClient::Status> known = agentStatus();
    return known && known->state == MacAgentClient::State::ready;
}

QList<MacAgentModelOption> MacAgentStore::models() const
{
    const std::optional<MacAgentClient::Status> known = agentStatus();
    return known ? known->models : QList<MacAgentModelOption>();
}

QCoro::Task<> MacAgentStore::login()
{
    if (agent_ != MacAgentKind::cursor || checking_)
        co_return;
    const std::shared_ptr<MacAgentClient> client = clients_.value(agent_);
    if (!client)
        co_return;
    setChecking(true);
    const QPointer<MacAgentStore> self(this);
    bool failed = false;
    try {
        co_await client->login();
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self)
        co_return;
    setProblem(failed ? std::optional<QString>(L10n::Ai::LocalAgent::failed()) : std::nullopt);
    // This has to come before check(), which returns at once while checking_ is set.
    setChecking(false);
    co_await check(false);
}

MacAgentKind MacAgentStore::claudeKind() const
{
    switch (claudeConnection_) {
    case ClaudeConnection::direct:
        return MacAgentKind::claude;
    case ClaudeConnection::teamclaude:
        return MacAgentKind::teamclaude;
    case ClaudeConnection::automatic:
        break;
    }
    // Automatic takes the second entry of offered(), so that list needs at least two entries with
    // a Claude kind at index 1.
    return MacAgentKinds::offered().at(1);
}

QString MacAgentStore::key(MacAgentKind kind, const char* name) const
{
    // One arg() call fills all the places in a single pass, so a percent sign inside the user id
    // is not taken for a placeholder.
    return QStringLiteral("ai.%1.%2.%3").arg(toRaw(kind), userId_, QLatin1String(name));
}

// A switch counts as on only when stored as true with the current version.
bool MacAgentStore::storedSwitch(MacAgentKind kind, const char* name) const
{
    const QString base = key(kind, name);
    // A missing version reads as 0 and does not match, so a bare true without its version counts
    // as off.
    return defaults_.value(base, false).toBool()
        && defaults_.value(base + QStringLiteral(".version")).toInt() == mac_agent_store::consentVersion;
}

void MacAgentStore::persistSwitch(MacAgentKind kind, const char* name, bool on)
{
    const QString base = key(kind, name);
    defaults_.setValue(base, on);
    if (on) {
        defaults_.setValue(base + QStringLiteral(".version"), mac_agent_store::consentVersion);
        // Stored in seconds with a fraction: 1700000000500 ms becomes 1700000000.5.
        defaults_.setValue(base + QStringLiteral(".acceptedAt"),
                           double(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
    } else {
        defaults_.remove(base + QStringLiteral(".version"));
        defaults_.remove(base + QStringLiteral(".acceptedAt"));
    }
}

void MacAgentStore::setStatus(MacAgentKind kind, const std::optional<MacAgentClient::Status>& status)
{
    // The parameter hides the method of the same name, hence the explicit this. Equal results stay
    // silent, so repeated checks cause no needless redraws.
    if (this->status(kind) == status)
        return;
    if (status)
        statuses_.insert(kind, *status);
    else
        statuses_.remove(kind);
    Q_EMIT changed();
}

void MacAgentStore::setProblem(const std::optional<QString>& problem)
{
    if (problem_ == problem)
        return;
    problem_ = problem;
    Q_EMIT changed();
}

void MacAgentStore::setChecking(bool checking)
{
    if (checking_ == checking)
        return;
    checking_ = checking;
    Q_EMIT changed();
}
