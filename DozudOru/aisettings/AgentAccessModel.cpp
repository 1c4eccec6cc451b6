/*
 * Asks the service for the account's agent access and opens its settings page, keeping the outcome
 * in flags that status() reduces to one word. Both requests are coroutines that write through
 * assign(), which signals real changes only, and they stop if the model was destroyed while they
 * waited.
 */
#include "DozudOru/aisettings/AgentAccessModel.h"

#include "api/ai/AgentConnect.h"

#include <QtCore/QPointer>

AgentAccessModel::AgentAccessModel(std::function<ZazorClient()> client, std::function<bool(const QUrl&)> openUrl,
                                   QObject* parent)
    : QObject(parent), client_(std::move(client)), openUrl_(std::move(openUrl))
{
}

AgentAccessModel::~AgentAccessModel() = default;

QString AgentAccessModel::status() const
{
    // The order matters: loading hides an earlier failure, and a failure hides an access answer
    // still held.
    if (loading_)
        return QStringLiteral("loading");
    if (failed_)
        return QStringLiteral("failed");
    if (access_ && access_->enabled)
        return Components::Schemas::canConnect(*access_) ? QStringLiteral("allowed") : QStringLiteral("restricted");
    return QStringLiteral("disabled");
}

bool AgentAccessModel::canManage() const
{
    return access_ && Components::Schemas::canConnect(*access_);
}

QCoro::Task<> AgentAccessModel::loadAccess()
{
    const QPointer<AgentAccessModel> self(this);
    const quint64 load = ++generation_;
    assign(loading_, true);
    assign(failed_, false);
    std::optional<Components::Schemas::AgentAccess> answer;
    bool ok = true;
    try {
        answer = co_await client_().agentAccess();
    } catch (const std::exception&) {
        ok = false;
    }
    if (!self || generation_ != load)
        co_return;
    // loading_ is cleared last, so status() keeps saying loading while the other two fields change
    // and no half-applied answer shows.
    assign(access_, ok ? answer : std::nullopt);
    assign(failed_, !ok);
    assign(loading_, false);
}

QCoro::Task<> AgentAccessModel::openAgentSettings()
{
    const QPointer<AgentAccessModel> self(this);
    assign(opening_, true);
    std::optional<QUrl> address;
    try {
        address = co_await client_().agentSettingsURL();
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    // No address, no opener and a refused open all end as failed; access_ is kept.
    const bool opened = address && openUrl_ && openUrl_(*address);
    assign(opening_, false);
    if (!opened)
        assign(failed_, true);
}
