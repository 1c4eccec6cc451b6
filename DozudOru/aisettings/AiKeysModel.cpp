/*
 * Keeps a local mirror of the service's AI setup and turns the user's edits into coroutine calls
 * on the client. load() stores that client, then reads configuration, keys, preferences and usage
 * one after another and ends with the models of the working keys; the edits reuse the stored
 * client. What the screen shows is written through assign, which emits changed on a real
 * difference, so listeners run in the middle of a coroutine. The model can be destroyed while a
 * request is out, so the coroutines that write fields hold a QPointer to it and test it after a
 * wait.
 */
#include "DozudOru/aisettings/AiKeysModel.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "ZazorKit/models/AiCatalog.h"
#include "api/client/APIError.h"

#include <QtCore/QPointer>

#include <algorithm>
#include <functional>

namespace ai_keys_model {

// The kind of a choice that runs in the cloud, compared in consentSearch; the analytics events
// carry the same word as their mode.
const QString remote = QStringLiteral("remote");

// Sets the flag for the length of a load and clears it however the load
// ends, also when its owner went away mid-way.
class LoadingScope {
public:
    // Sets the flag at once, so listeners hear of the load before its first request goes out.
    LoadingScope(AiKeysModel* model, std::function<void(bool)> set) : model_(model), set_(std::move(set)) { set_(true); }
    ~LoadingScope()
    {
        // The callback holds a raw pointer to the model, so it may run only while the QPointer is
        // still set.
        if (model_)
            set_(false);
    }
    // A copy would clear the flag at its own end while the load still runs.
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    QPointer<AiKeysModel> model_;
    std::function<void(bool)> set_;
};

}  // namespace ai_keys_model

const QString& AiKeysModel::moderationConsent()
{
    // Moderation shares needsConsent and the list of consents with provider ids; comparing with
    // this string is what tells them apart.
    static const QString id = QStringLiteral("openai-moderation-v1");
    return id;
}

AiKeysModel::AiKeysModel(QObject* parent) : QObject(parent) {}

qint64 AiKeysModel::offsetMinutes(const QDateTime& local)
{
    // Ahead of UTC is positive: 5:30 ahead is 19800 / 60 = 330, and 3:30 behind is -12600 / 60 =
    // -210.
    return local.offsetFromUtc() / 60;
}

AiKeysModel::Problem AiKeysModel::problemOf(const std::exception& error)
{
    const auto* service = dynamic_cast<const ZazorClient::APIError*>(&error);
    // An exception of another type carries no service code, so it counts as a service that was not
    // reached.
    if (!service)
        return Problem::unreachable;
    const QString& code = service->code;
    if (code == QLatin1String("invalid_key"))
        return Problem::invalidKey;
    if (code == QLatin1String("folder_required"))
        return Problem::folderRequired;
    if (code == QLatin1String("provider_unreachable"))
        return Problem::unreachable;
    // These refusals share one problem, so the screen cannot tell them apart.
    if (code == QLatin1String("ai_disabled") || code == QLatin1String("model_not_allowed")
        || code == QLatin1String("key_required"))
        return Problem::notAllowed;
    return Problem::other;
}

// Static and free of model state, so a coroutine may still call it after the model is gone.
void AiKeysModel::record(const char* action, bool success)
{
    AppAnalytics::event(QStringLiteral("ai:settings_change"),
                        {{QStringLiteral("action"), QString::fromLatin1(action)},
                         {QStringLiteral("outcome"), success ? QStringLiteral("success") : QStringLiteral("failure")},
                         {QStringLiteral("mode"), ai_keys_model::remote}});
}

// Takes the client by value and reads no field, so a model that goes away during the wait does no
// harm here.
QCoro::Task<std::optional<AiUsage>> AiKeysModel::fetchUsage(ZazorClient client) const
{
    try {
        // The offset is taken anew for each read, so a change of daylight saving time shows in the
        // next one.
        co_return co_await client.aiUsage(offsetMinutes(QDateTime::currentDateTime()));
    } catch (const std::exception&) {
        // A failure becomes an empty value, which the callers store over the earlier figures.
        co_return std::nullopt;
    }
}

// Each read fails by itself: the exception leaves the local empty, that empty value replaces the
// field, and the next read still runs. A failed reload therefore clears what an earlier one had
// filled, and sets no problem.
QCoro::Task<> AiKeysModel::load(ZazorClient client)
{
    const QPointer<AiKeysModel> self(this);
    // Stored before the first wait, so edits work while the load is still running.
    client_ = client;
    const ai_keys_model::LoadingScope loading(this, [this](bool on) { assign(isLoading_, on); });
    std::optional<AiConfig> config;
    try {
        config = co_await client.aiConfig();
    } catch (const std::exception&) {
    }
    // After a wait the model may be gone, and writing a field would then touch freed memory.
    if (!self)
        co_return;
    assign(config_, std::move(config));
    QList<AiKey> keys;
    try {
        keys = co_await client.aiKeys();
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    assign(keys_, std::move(keys));
    std::optional<AiPrefs> prefs;
    try {
        prefs = co_await client.aiPrefs();
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    assign(prefs_, std::move(prefs));
    std::optional<AiUsage> usage = co_await fetchUsage(client);
    if (!self)
        co_return;
    assign(usage_, std::move(usage));
    // Comes after the keys are stored, because it goes through keys_.
    co_await loadModels();
}

QCoro::Task<> AiKeysModel::loadModels()
{
    if (!client_)
        co_return;
    const QPointer<AiKeysModel> self(this);
    const ZazorClient client = *client_;
    // A copy, since another call can replace keys_ while a request of this loop is waiting.
    const QList<AiKey> keys = keys_;
    QMap<QString, QStringList> models;
    for (const AiKey& key : keys) {
        if (key.state != QLatin1String("ok"))
            continue;
        QStringList ids;
        try {
            ids = co_await client.aiModels(key.provider);
        } catch (const std::exception&) {
        }
        if (!self)
            co_return;
        // A list that could not be read goes in empty, so the provider is present with no models.
        models.insert(key.provider, ids);
    }
    // The map is built aside and stored once: listeners never see it half filled, and providers
    // without a working key drop out.
    assign(models_, std::move(models));
}

QList<AiConfig::Provider> AiKeysModel::providers() const
{
    QList<AiConfig::Provider> found;
    if (config_) {
        for (const AiConfig::Provider& provider : config_->providers) {
            // A provider that does not say whether it takes keys counts as taking them.
            if (provider.acceptsKey.value_or(true))
                found.append(provider);
        }
    }
    return found;
}

// Gives a copy of the first match, which stays valid when keys_ is replaced.
std::optional<AiKey> AiKeysModel::key(const QString& provider) const
{
    for (const AiKey& key : keys_) {
        if (key.provider == provider)
            return key;
    }
    return std::nullopt;
}

QCoro::Task<bool> AiKeysModel::saveKey(QString provider, QString key, std::optional<QString> folderId)
{
    if (!client_)
        co_return false;
    const QPointer<AiKeysModel> self(this);
    const ZazorClient client = *client_;
    // Cleared first, so the same failure twice in a row still emits changed for the second one.
    setProblem(std::nullopt);
    QStringList models;
    try {
        models = co_await client.putAiKey(provider, std::move(key), std::move(folderId));
    } catch (const std::exception& error) {
        record("key_save", false);
        if (self)
            setProblem(problemOf(error));
        co_return false;
    }
    // The service has taken the key by now, so the answer is true although nobody is left to show
    // it.
    if (!self)
        co_return true;
    QMap<QString, QStringList> updated = models_;
    updated.insert(provider, models);
    assign(models_, std::move(updated));
    // A failed reread keeps the old list and does not undo the success, since the key itself is
    // stored.
    try {
        QList<AiKey> keys = co_await client.aiKeys();
        if (self)
            assign(keys_, std::move(keys));
    } catch (const std::exception&) {
    }
    record("key_save", true);
    co_return true;
}

QCoro::Task<> AiKeysModel::removeKey(QString provider)
{
    if (!client_)
        co_return;
    const QPointer<AiKeysModel> self(this);
    const ZazorClient client = *client_;
    QList<AiKey> remaining;
    try {
        remaining = co_await client.deleteAiKey(provider);
    } catch (const std::exception& error) {
        if (self)
            setProblem(problemOf(error));
        record("key_revoke", false);
        co_return;
    }
    if (!self)
        co_return;
    assign(keys_, std::move(remaining));
    // The models go with the key, so no choice is offered from a provider that has none.
    QMap<QString, QStringList> models = models_;
    models.remove(provider);
    assign(models_, std::move(models));
    // The choices are read again after the removal; if that fails they become empty rather than
    // staying as they were.
    std::optional<AiPrefs> prefs;
    try {
        prefs = co_await client.aiPrefs();
    } catch (const std::exception&) {
    }
    if (self)
        assign(prefs_, std::move(prefs));
    record("key_revoke", true);
}

// Gives the first remote choice whose provider is cross-border and not yet consented to, or null.
// If the features use provider A, already consented to, and then B, which is not, the result is B.
std::optional<QString> AiKeysModel::consentSearch(bool single, const AiPrefs::Choice& all,
                                                  const QMap<QString, AiPrefs::Choice>& features) const
{
    QList<AiPrefs::Choice> candidates;
    if (single) {
        candidates.append(all);
    } else {
        for (const QString& use : AiCatalog::remoteFeatures()) {
            if (features.contains(use))
                candidates.append(features.value(use));
        }
    }
    // Images and speech are looked up on their own even when one choice serves the other uses.
    for (const QString& use : {AiCatalog::imagesFeature(), QStringLiteral("speech")}) {
        if (features.contains(use))
            candidates.append(features.value(use));
    }
    for (const AiPrefs::Choice& choice : candidates) {
        if (choice.kind != ai_keys_model::remote || !choice.provider || !config_)
            continue;
        const auto provider = std::find_if(config_->providers.cbegin(), config_->providers.cend(),
                                           [&](const AiConfig::Provider& p) { return p.id == *choice.provider; });
        // A provider missing from the configuration is passed over, since nothing says it is
        // cross-border.
        if (provider == config_->providers.cend() || !provider->crossBorder)
            continue;
        // Without loaded preferences no consent is known, so the provider counts as not consented
        // to.
        if (!prefs_ || !prefs_->consents.contains(*choice.provider))
            return choice.provider;
    }
    return std::nullopt;
}

QCoro::Task<bool> AiKeysModel::savePrefs(bool single, AiPrefs::Choice all, QMap<QString, AiPrefs::Choice> features)
{
    if (!client_)
        co_return false;
    const QPointer<AiKeysModel> self(this);
    const ZazorClient client = *client_;
    setProblem(std::nullopt);
    assign(needsConsent_, std::optional<QString>());
    try {
        // The choices are passed without a move because the refusal branch below searches them
        // again.
        AiPrefs stored = co_await client.putAiPrefs(single, all, features);
        if (self)
            assign(prefs_, std::optional<AiPrefs>(std::move(stored)));
        record("model", true);
        co_return true;
    } catch (const ZazorClient::APIError& error) {
        // A refusal for want of consent becomes a question in needsConsent_ and sets no problem;
        // other codes do the opposite.
        if (self) {
            if (error.code == QLatin1String("moderation_consent_required"))
                assign(needsConsent_, std::optional<QString>(moderationConsent()));
            else if (error.code == QLatin1String("consent_required"))
                assign(needsConsent_, consentSearch(single, all, features));
            else
                setProblem(problemOf(error));
        }
    } catch (const std::exception&) {
        if (self)
            setProblem(Problem::unreachable);
    }
    // Only the failures get here; a success has returned inside the try.
    record("model", false);
    co_return false;
}

// Takes a provider id or the moderation id, whichever was pending. It stores the consent only and
// does not send the refused choices again.
QCoro::Task<> AiKeysModel::grantConsent(QString provider)
{
    if (!client_)
        co_return;
    const QPointer<AiKeysModel> self(this);
    const ZazorClient client = *client_;
    try {
        AiPrefs prefs = co_await client.aiConsent(provider);
        if (!self)
            co_return;
        assign(prefs_, std::optional<AiPrefs>(std::move(prefs)));
        assign(needsConsent_, std::optional<QString>());
    } catch (const std::exception& error) {
        if (self)
            setProblem(problemOf(error));
    }
}

bool AiKeysModel::hasModerationConsent() const
{
    // Preferences that were not read count as no consent.
    return prefs_ && prefs_->consents.contains(moderationConsent());
}

void AiKeysModel::askModerationConsent()
{
    // Sends nothing: it only raises the question, and the consent is stored once grantConsent is
    // called.
    assign(needsConsent_, std::optional<QString>(moderationConsent()));
}

QCoro::Task<> AiKeysModel::revokeModerationConsent()
{
    if (!client_)
        co_return;
    const QPointer<AiKeysModel> self(this);
    const ZazorClient client = *client_;
    try {
        AiPrefs prefs = co_await client.revokeAiConsent(moderationConsent());
        if (self)
            assign(prefs_, std::optional<AiPrefs>(std::move(prefs)));
    } catch (const std::exception& error) {
        if (self)
            setProblem(problemOf(error));
    }
}

QCoro::Task<bool> AiKeysModel::saveLimits(qint64 perDay, qint64 perMonth)
{
    if (!client_)
        co_return false;
    const QPointer<AiKeysModel> self(this);
    const ZazorClient client = *client_;
    setProblem(std::nullopt);
    try {
        co_await client.putAiLimits(perDay, perMonth);
    } catch (const std::exception& error) {
        if (self)
            setProblem(problemOf(error));
        co_return false;
    }
    // The service has accepted the limits, so a model that went away does not turn this into a
    // failure.
    if (!self)
        co_return true;
    // The limits are saved either way; a usage that cannot be read again
    // leaves the figures out rather than showing stale ones.
    std::optional<AiUsage> usage = co_await fetchUsage(client);
    if (self)
        assign(usage_, std::move(usage));
    co_return true;
}

void AiKeysModel::clearProblem()
{
    setProblem(std::nullopt);
}

void AiKeysModel::clearConsentRequest()
{
    // With nothing pending this emits nothing, so it may be called after any answer.
    assign(needsConsent_, std::optional<QString>());
}
