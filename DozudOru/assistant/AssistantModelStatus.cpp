// What the model learns before the user writes: the screen's start, the
// service's assistant status with the AI configuration and the moderation
// consent, and where the next request would go.

#include "DozudOru/assistant/AssistantModel.h"

#include "DozudOru/agents/MacAgentStore.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/models/ModerationFallback.h"
#include "api/records/AiConfig.h"
#include "api/records/AiPrefs.h"
#include "platform/async/SharedOutcome.h"

// The state of one running check. The model and the coroutine's frame share it, so waiting callers
// can be released even after the model is gone.
struct AssistantModel::StatusCheck {
    SharedOutcome<bool> done;
};

// Shows the stored chats first and only then asks for anything. The agents are checked before the
// rest, because agentRoute() depends on their status.
QCoro::Task<> AssistantModel::start()
{
    QPointer<AssistantModel> self = this;
    restoreChats();
    if (chat_)
        restoreSelection(chat_->id);
    co_await data_->macAgent().check(true);
    if (!self)
        co_return;
    // Both run at once; each suspends only at its requests.
    QCoro::Task<> status = checkStatus();
    QCoro::Task<> firstPage = loadChats(true);
    co_await std::move(status);
    co_await std::move(firstPage);
    if (!self || !chat_)
        co_return;
    // A copy, as chat_ can be replaced while the chat is being opened.
    const QString id = chat_->id;
    co_await openChat(id);
}

// At most one check runs at a time; a second caller waits for the first and sends no requests of
// its own.
QCoro::Task<> AssistantModel::checkStatus()
{
    if (statusLoading_) {
        // The outcome is copied, since the running check resets statusLoading_. Nothing of the
        // model is touched after the wait.
        const SharedOutcome<bool> running = statusLoading_->done;
        co_await running;
        co_return;
    }
    QPointer<AssistantModel> self = this;
    const std::shared_ptr<StatusCheck> check = std::make_shared<StatusCheck>();
    statusLoading_ = check;
    notify(&AssistantModel::statusLoadingChanged);
    setCheckingStatus(true);
    try {
        // Whatever is thrown here stops here, so that the waiting callers are released and the
        // loading flag is taken back.
        co_await loadStatus();
    } catch (...) {
    }
    // Done before looking at the model, which may be gone while others still wait.
    check->done.resolve(true);
    if (!self)
        co_return;
    statusLoading_.reset();
    notify(&AssistantModel::statusLoadingChanged);
    setCheckingStatus(false);
    setHasCheckedStatus(true);
}

// Without an account only the device models and the configuration matter, fetched with the guest
// client. With one, the status, the configuration and, if moderation is on, the preferences follow
// in turn. A failed request does not stop the later ones, and after each await both the model and
// the application state are checked.
QCoro::Task<> AssistantModel::loadStatus()
{
    QPointer<AssistantModel> self = this;
    QPointer<AppData> data = data_;
    if (data->isLocal()) {
        setModerationEnabled(false);
        setModerationMissing(false);
        co_await data->refreshDeviceCatalog();
        if (!self || !data)
            co_return;
        const ZazorClient guestClient = data->client();
        std::optional<AiConfig> config;
        try {
            config = co_await guestClient.aiConfig();
        } catch (const std::exception&) {
        }
        if (!self || !data)
            co_return;
        // If the request failed, the device models are handed an empty configuration.
        data->deviceModels().update(config);
        co_await data->refreshLocalAssistantContext();
        co_return;
    }

    const ZazorClient client = client_;
    std::optional<AiAssistantStatus> status;
    try {
        status = co_await client.assistantStatus();
    } catch (const std::exception&) {
    }
    if (!self || !data)
        co_return;
    // A failed request leaves the last known status in place. It counts as offline only without a
    // network, so a service error on a working connection does not.
    if (status) {
        setStatus(status);
        setOffline(false);
    } else {
        setOffline(!data->hasNetwork());
    }

    std::optional<AiConfig> config;
    try {
        config = co_await client.aiConfig();
    } catch (const std::exception&) {
    }
    if (!self || !data)
        co_return;
    data->deviceModels().update(config);
    setModerationEnabled(config && config->moderationEnabled.value_or(false));

    if (moderationEnabled_) {
        std::optional<AiPrefs> prefs;
        try {
            prefs = co_await client.aiPrefs();
        } catch (const std::exception&) {
        }
        if (!self || !data)
            co_return;
        // Preferences that could not be loaded count as a missing consent, just like a list
        // without it.
        setModerationMissing(!prefs || !prefs->consents.contains(ModerationFallbacks::consentId()));
    } else {
        setModerationMissing(false);
    }
    co_await data->refreshLocalAssistantContext();
}

// Returns false only if the consent request failed. If the model goes away afterwards the result
// is still true, as the service has accepted the consent by then. The new status is loaded before
// the caller goes on.
QCoro::Task<bool> AssistantModel::grantModerationConsent()
{
    QPointer<AssistantModel> self = this;
    const ZazorClient client = client_;
    const QString consent = ModerationFallbacks::consentId();
    try {
        co_await client.aiConsent(consent);
    } catch (const std::exception&) {
        co_return false;
    }
    if (self)
        co_await checkStatus();
    co_return true;
}

// ---- Route ----

bool AssistantModel::usesAgent() const
{
    return agentKind().has_value();
}

bool AssistantModel::isRemoteReady() const
{
    return status_ && status_->state == AiAssistantStatus::StatePayload::ready;
}

bool AssistantModel::statusIncludes(const QString& provider, const QString& model) const
{
    if (!status_)
        return false;
    return std::any_of(status_->models.cbegin(), status_->models.cend(), [&](const auto& listed) {
        return listed.provider == provider && listed.model == model;
    });
}

// A ready agent is reported as the device route, yet it needs a network too. Consent, state,
// chosen model and connection must all hold; a missing status counts as not ready.
AiRoute::Route AssistantModel::agentRoute(MacAgentKind kind) const
{
    const MacAgentStore& agents = data_->macAgent();
    const auto status = agents.status(kind);
    const bool ready = agents.consent(kind) && status && status->state == MacAgentClient::State::ready &&
                       agents.isModelAvailable(agentModel(), kind) && data_->hasNetwork();
    return ready ? AiRoute::Route::device : AiRoute::Route::unavailable;
}

// An explicit remote choice is looked at first, and the open chat's own model only without one.
AiRoute::Route AssistantModel::accountRoute() const
{
    std::optional<std::pair<QString, QString>> named;
    if (const auto* remote = selection_.as<AiChatSelection::Remote>())
        named = std::make_pair(remote->provider, remote->model);
    else if (chat_ && chat_->model)
        named = std::make_pair(chat_->model->provider, chat_->model->model);
    // In the noModel state the service still counts as ready for a model that the status lists.
    // With only provider "p" and model "m" listed, a chat using p/m can go remote and one using
    // p/n cannot.
    const bool remoteReady = isRemoteReady() ||
                             (status_ && status_->state == AiAssistantStatus::StatePayload::noModel && named &&
                              statusIncludes(named->first, named->second));
    const DeviceModelStore& models = data_->deviceModels();
    const bool online = data_->hasNetwork();
    // Online and offline ask different questions of the store: whether a model is ready, or
    // whether there is an active one.
    const bool modelReady = online ? models.modelReady() : models.hasActiveModel();
    return AiRoute::chat(online, remoteReady, modelReady, models.offlinePolicy());
}

// The first rule that applies decides: the agent, a device model named by the selection, use
// without an account, and last the account's route.
AiRoute::Route AssistantModel::route() const
{
    if (const std::optional<MacAgentKind> kind = agentKind())
        return agentRoute(*kind);
    // Reached when the selection names an agent but agentKind() gave none, so it must not slip
    // through to the rules for models.
    if (selection_.agentId())
        return AiRoute::Route::unavailable;
    const DeviceModelStore& models = data_->deviceModels();
    if (const std::optional<QString> id = selection_.deviceId()) {
        // The system's model is judged by its own status; the others have to be among the
        // installed ones.
        const bool available = *id == DeviceModelStore::systemModelId()
                                   ? models.systemModelStatus() == AppleModel::Status::ready
                                   : models.installed().contains(*id);
        return available ? AiRoute::Route::device : AiRoute::Route::unavailable;
    }
    if (data_->isLocal()) {
        // Without an account a remote choice cannot be served, and it is not quietly replaced by a
        // device model.
        if (selection_.is<AiChatSelection::Remote>())
            return AiRoute::Route::unavailable;
        return models.modelReady() ? AiRoute::Route::device : AiRoute::Route::unavailable;
    }
    return accountRoute();
}
