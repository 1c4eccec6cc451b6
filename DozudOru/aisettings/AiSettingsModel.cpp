/*
 * Collects what the AI settings screens show in loaded_ and lays the live stores over a copy of it
 * whenever state() is called. load() asks the service step by step, and the order matters: the
 * configuration decides whether the cloud is allowed, which decides whether preferences and packs
 * are requested at all. Writes to loaded_ go through assign, which emits changed() only for a real
 * difference. The model may be destroyed during a wait, so its coroutines test a QPointer to it
 * before they touch a member again. A failed client request is caught where it is made.
 */
#include "DozudOru/aisettings/AiSettingsModel.h"

#include "DozudOru/agents/MacAgentStore.h"
#include "DozudOru/aisettings/AiSettingsRules.h"
#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/models/SpeechModelStore.h"
#include "DozudOru/voice/VoicePermission.h"
#include "DozudOru/voice/VoicePlatform.h"
#include "api/client/APIError.h"
#include "api/records/AiKey.h"
#include "api/schema/Schemas/AiAssistantStatus.h"
#include "api/schema/Schemas/AiEnergyResponse.h"
#include "api/records/EnergyBalance.h"
#include "l10n/generated/Ai.h"
#include "platform/audio/SpeechRecognizer.h"
#include "store/LocalStore.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>

namespace ai_settings_model {

using Access = AiDeviceStatus::SpeechAccess;
using Permission = VoicePermission::State;

// A refusal of either permission outweighs everything else, and both must be granted to count as
// authorized. Speech granted with the microphone still undetermined therefore gives notDetermined.
Access accessOf(Permission speech, Permission microphone)
{
    if (speech == Permission::denied || microphone == Permission::denied)
        return Access::denied;
    if (speech == Permission::granted && microphone == Permission::granted)
        return Access::authorized;
    return Access::notDetermined;
}

}  // namespace ai_settings_model

// The client is taken by value so that it lives in the coroutine's frame until the answer arrives,
// whatever happens to the caller's copy.
QCoro::Task<AiSpeechStatus> AiSettingsModel::speechStatus(ZazorClient client)
{
    co_return co_await client.speechStatus();
}

AiSettingsModel::AiSettingsModel(AiSettingsEnvironment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment))
{
    if (AppData* data = environment_.data) {
        connect(&data->deviceModels(), &DeviceModelStore::changed, this, &AiSettingsModel::changed);
        // A speech model fetched or removed changes what "Voice to text" says.
        connect(&data->speechModels(), &SpeechModelStore::changed, this, [this] {
            // This emits only if one of the access fields differs, so changed() is emitted once
            // more below for readers of the other state.
            refreshSpeechAccess();
            Q_EMIT changed();
        });
        connect(&data->macAgent(), &MacAgentStore::changed, this, &AiSettingsModel::changed);
        if (AppPreferences* preferences = data->preferences())
            connect(preferences, &AppPreferences::changed, this, &AiSettingsModel::changed);
    }
}

QString AiSettingsModel::platform() const
{
    // Builds a client just to read its platform, so the answer follows the client in use; without
    // one the screen is drawn as for macOS.
    return environment_.client ? environment_.client().platform() : QStringLiteral("macos");
}

AiSettingsState AiSettingsModel::state() const
{
    // Works on a copy, so values read from the stores never enter loaded_ and cannot go stale
    // there.
    AiSettingsState state = loaded_;
    state.platform = platform();
    AppData* data = environment_.data;
    // Says only that there is application state behind the screen; a guest's workspace has it too
    // and is told apart by isLocal below.
    state.hasAccount = data != nullptr;
    if (!data)
        return state;
    state.isLocal = data->isLocal();
    if (const AppPreferences* preferences = data->preferences()) {
        state.remoteDrafts = preferences->aiRemoteDrafts();
        state.remoteSpeechOn = preferences->aiRemoteSpeech();
    }
    const DeviceModelStore& models = data->deviceModels();
    state.deviceModelReady = models.modelReady();
    state.selectedModelTitle = models.selectedModelTitle();
    const MacAgentStore& agents = data->macAgent();
    state.agentConsent = agents.agentConsent();
    state.agentTitle = agents.modelLabel(agents.agent(), agents.model(agents.agent()));
    // With no status for the chosen agent, agentState stays empty and nowLine falls back to
    // "disconnected".
    if (const auto status = agents.status(agents.agent()))
        state.agentState = toRaw(status->state);
    return state;
}

// Each field is assigned on its own, so one call may emit changed() several times, with the later
// fields still old during the earlier signals.
void AiSettingsModel::refreshSpeechAccess()
{
    using namespace ai_settings_model;
    const Permission microphone = VoicePermission::microphone();
    const QString locale = VoicePermission::speechLocale();
    const std::shared_ptr<SpeechRecognizer> recognizer = VoicePlatform::shared().recognizer;
    const bool available = recognizer && recognizer->isAvailable(locale);
    // Where this computer recognises no speech, its permission reads as
    // unavailable rather than refused.
    const Permission speech = available ? VoicePermission::speech() : Permission::undetermined;
    assign(loaded_.access, accessOf(speech, microphone));
    assign(loaded_.speechOnDevice, available && recognizer->onDeviceLocales().contains(locale));
    // Set only when a recognizer exists, cannot serve this locale now and says it needs a model;
    // with no recognizer at all both speech flags are false.
    assign(loaded_.speechNeedsModel, !available && recognizer && recognizer->needsModel());
    assign(loaded_.microphoneDenied, microphone == Permission::denied);
}

void AiSettingsModel::keepConfig(const AiConfig& config)
{
    // A failed write is dropped: the fetched configuration is already in hand, and the kept copy
    // matters only to a later start. Needs environment_.data, which load() checks first.
    try {
        environment_.data->store().setMeta(QString::fromLatin1(keptConfigKey),
                                           QString::fromUtf8(QJsonDocument(config.toJson().toObject())
                                                                 .toJson(QJsonDocument::Compact)));
    } catch (const std::exception&) {
    }
}

std::optional<AiConfig> AiSettingsModel::keptConfig() const
{
    try {
        const std::optional<QString> text = environment_.data->store().meta(QString::fromLatin1(keptConfigKey));
        if (!text)
            return std::nullopt;
        return AiConfig::fromJson(QJsonDocument::fromJson(text->toUtf8()).object());
    } catch (const std::exception&) {
        // A copy that cannot be read counts as no copy, so the screen goes on without a
        // configuration.
        return std::nullopt;
    }
}

QCoro::Task<> AiSettingsModel::loadConfig()
{
    const QPointer<AiSettingsModel> self(this);
    std::optional<AiConfig> fetched;
    try {
        fetched = co_await environment_.client().aiConfig();
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    // A fresh answer wins and is kept. After a failure a configuration loaded earlier stays, and
    // the kept copy is read only when there is none, so an old copy never replaces a newer answer.
    if (fetched) {
        keepConfig(*fetched);
        assign(loaded_.config, fetched);
    } else if (!loaded_.config) {
        assign(loaded_.config, keptConfig());
    }
    // Runs after a failure too, so the device model store gets the kept configuration on a start
    // without a connection.
    environment_.data->deviceModels().update(loaded_.config);
}

QCoro::Task<> AiSettingsModel::load()
{
    // Comes before the early return, because the permissions can be read without application state
    // or a client.
    refreshSpeechAccess();
    AppData* data = environment_.data;
    if (!data || !environment_.client)
        co_return;
    const QPointer<AiSettingsModel> self(this);
    // Watches the application state separately from the model, since data is a raw pointer and is
    // used again after the waits below.
    const QPointer<AppData> state(data);
    // A guest's workspace offers the service's catalogue from its own copy.
    if (data->isLocal()) {
        co_await data->refreshDeviceCatalog();
        if (!self || !state)
            co_return;
    }
    // Must finish before cloudAllowed is asked further down, as that answer rests on
    // loaded_.config.
    co_await loadConfig();
    if (!self || !state)
        co_return;
    std::optional<Components::Schemas::AiAssistantStatus> status;
    try {
        status = co_await environment_.client().assistantStatus();
    } catch (const std::exception&) {
    }
    if (!self || !state)
        co_return;
    // A failed status request counts as not ready, so a key is not shown as answering on the
    // strength of an earlier load.
    assign(loaded_.remoteReady, status && status->state == Components::Schemas::AiAssistantStatus::StatePayload::ready);
    if (!data->isLocal()) {
        QList<QPair<QString, QString>> pairs;
        try {
            for (const AiKey& key : co_await environment_.client().aiKeys())
                pairs.append({key.provider, key.state});
        } catch (const std::exception&) {
        }
        if (!self || !state)
            co_return;
        // A failed key request leaves pairs empty and gives false. When the status names a
        // provider, only a key of that provider counts.
        assign(loaded_.ownKey, AiSettingsRules::hasOwnKey(pairs, status ? status->provider : std::nullopt));
    }
    // The local variable named state hides the method, hence this->. The full state is needed
    // because cloudAllowed reads the platform, which loaded_ does not hold.
    if (AiSettingsRules::cloudAllowed(this->state())) {
        std::optional<AiPrefs> prefs;
        try {
            prefs = co_await environment_.client().aiPrefs();
        } catch (const std::exception&) {
        }
        if (!self || !state)
            co_return;
        // A failure here clears the preferences, whereas reloadChoices keeps the ones already
        // known.
        assign(loaded_.prefs, std::move(prefs));
        if (!data->isLocal()) {
            co_await loadEnergy();
            if (!self || !state)
                co_return;
        }
    }
    // Asked whether or not the cloud is allowed, and for guests as well; a failure clears the
    // earlier status.
    std::optional<AiSpeechStatus> speech;
    try {
        speech = co_await speechStatus(environment_.client());
    } catch (const std::exception&) {
    }
    if (self)
        assign(loaded_.remoteSpeech, std::move(speech));
}

QCoro::Task<> AiSettingsModel::loadEnergy()
{
    const QPointer<AiSettingsModel> self(this);
    std::optional<Components::Schemas::AiEnergy> energy;
    try {
        energy = (co_await environment_.client().aiEnergy()).energy;
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    assign(loaded_.aiEnergy, std::move(energy));
    // The balance serves only the pack rows, so without packs the second request is skipped.
    if (!loaded_.aiEnergy)
        co_return;
    std::optional<qint64> balance;
    try {
        balance = (co_await environment_.client().myEnergy()).balance;
    } catch (const std::exception&) {
    }
    // A failed request stores an empty balance, which the rows and shortfall count as 0.
    if (self)
        assign(loaded_.energyBalance, balance);
}

QCoro::Task<> AiSettingsModel::reloadChoices()
{
    if (!environment_.client)
        co_return;
    const QPointer<AiSettingsModel> self(this);
    // QCoro 0.8 has no joining of tasks: the two are asked one after the
    // other, and each result is applied as it comes.
    try {
        AiPrefs prefs = co_await environment_.client().aiPrefs();
        if (self)
            assign(loaded_.prefs, std::optional<AiPrefs>(std::move(prefs)));
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    // Asked even if the preferences failed, since neither result depends on the other.
    try {
        AiSpeechStatus speech = co_await speechStatus(environment_.client());
        if (self)
            assign(loaded_.remoteSpeech, std::optional<AiSpeechStatus>(std::move(speech)));
    } catch (const std::exception&) {
    }
    if (self)
        refreshSpeechAccess();
}

QCoro::Task<> AiSettingsModel::buyEnergyPack(qint64 size, qint64 price)
{
    // One purchase at a time: buyingPack is set before the first wait, so a second click arriving
    // meanwhile returns here.
    if (loaded_.buyingPack || !environment_.buy)
        co_return;
    const QPointer<AiSettingsModel> self(this);
    const QPointer<AppData> state(environment_.data);
    // The value is wrapped in its optional type because assign deduces T from both arguments and
    // they must agree.
    assign(loaded_.buyingPack, std::optional<qint64>(size));
    assign(loaded_.energyNotice, std::optional<QString>());
    try {
        const Components::Schemas::AiEnergyBuyResult result = co_await environment_.buy(size, false);
        if (!self)
            co_return;
        assign(loaded_.aiEnergy, std::optional<Components::Schemas::AiEnergy>(result.energy));
        assign(loaded_.energyBalance, std::optional<qint64>(result.balance));
        assign(loaded_.energyNotice, std::optional<QString>(L10n::Ai::Energy::bought()));
        // Tells the rest of the application that the energy changed; skipped if its state went
        // away during the purchase.
        if (state)
            state->raise(AppData::Revision::energy);
        AppAnalytics::event(QStringLiteral("ai:energy_buy"), {{QStringLiteral("size"), AiSettingsRules::count(size)}});
    } catch (const ZazorClient::APIError& error) {
        if (!self)
            co_return;
        // A 409 is shown as missing points: a price of 300 at a balance of 120 reports 180, and an
        // unknown balance reports the whole price. Any other status gives the general failure
        // text.
        assign(loaded_.energyNotice,
               std::optional<QString>(error.status == 409 ? L10n::Ai::Energy::short_(AiSettingsRules::count(
                                                                AiSettingsRules::shortfall(price, loaded_.energyBalance)))
                                                          : L10n::Ai::Energy::failed()));
    } catch (const std::exception&) {
        if (!self)
            co_return;
        assign(loaded_.energyNotice, std::optional<QString>(L10n::Ai::Energy::failed()));
    }
    // Reached after success and failure alike, which enables the pack rows again.
    assign(loaded_.buyingPack, std::optional<qint64>());
}

void AiSettingsModel::openWay(AiSettingsState::Way way)
{
    // Choosing the way that is already open changes nothing and emits nothing.
    assign(loaded_.openWay, std::optional<AiSettingsState::Way>(way));
}

void AiSettingsModel::setShowsMore(bool shows)
{
    assign(showsMore_, shows);
}
