/*
 * Derives the screen's texts, marks and per-use states from an AiSettingsState, with no state of
 * its own, so equal input gives equal decisions. currentWay is the centre: the header's title and
 * line and the shown way all follow from it. The per-use part first computes a device state,
 * letting cloud speech and a missing speech model override the general rule, and then maps it to
 * text and symbol. The energy helpers clamp their figures, so an exceeded limit or a sufficient
 * balance reads as 0.
 */
#include "DozudOru/aisettings/AiSettingsRules.h"

#include "DozudOru/assistant/model/AiNames.h"
#include "ZazorKit/assistant/RemoteDrafts.h"
#include "ZazorKit/models/AiCatalog.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/Formatter.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Voice.h"


#include <algorithm>

namespace ai_settings_rules {

using State = AiDeviceStatus::State;

bool anyRemoteTextChoice(const std::optional<AiPrefs>& prefs)
{
    const QStringList& uses = AiCatalog::remoteFeatures();
    return std::any_of(uses.cbegin(), uses.cend(),
                       [&](const QString& use) { return AiCatalog::remoteChoice(use, prefs).has_value(); });
}

// All three must hold: the user's switch, a configuration that allows the cloud on this platform,
// and a model chosen for drafts. The switch may stay on while the others fail.
bool draftsFlag(const AiSettingsState& state)
{
    return state.remoteDrafts && AiSettingsRules::cloudAllowed(state) && RemoteDrafts::draftsChoice(state.prefs);
}

State computedState(const QString& use, const AiSettingsState& state)
{
    if (use == QLatin1String("speech") && state.remoteSpeechOn) {
        // The refused microphone is tested before the service, so speech is blocked even when the
        // cloud is ready. With remote speech on, the device checks below are never reached.
        if (state.microphoneDenied)
            return State::blocked;
        if (state.remoteSpeech && state.remoteSpeech->state == QLatin1String("ready"))
            return State::remote;
        return State::needsRemote;
    }
    // This computer recognises speech once its model is downloaded.
    if (use == QLatin1String("speech") && !state.speechOnDevice && state.speechNeedsModel
        && state.access != AiDeviceStatus::SpeechAccess::denied)
        return State::needsModel;
    return AiDeviceStatus::state(use, state.speechOnDevice, state.access, state.deviceModelReady, state.remoteReady,
                                 draftsFlag(state));
}

std::optional<QString> modelLine(const QString& use, const AiSettingsState& state)
{
    // Speech takes its model from the service's speech status, the other uses from the
    // preferences. An empty result makes featureState show its general remote text.
    if (use == QLatin1String("speech")) {
        if (state.remoteSpeech && state.remoteSpeech->model)
            return L10n::Ai::States::remoteModel(
                AiNames::providerModel(state.remoteSpeech->provider.value_or(QString()), *state.remoteSpeech->model));
        return std::nullopt;
    }
    if (const auto choice = AiCatalog::remoteChoice(use, state.prefs))
        return L10n::Ai::States::remoteModel(AiNames::providerModel(choice->first, choice->second));
    return std::nullopt;
}

}  // namespace ai_settings_rules

namespace AiSettingsRules {

bool cloudAllowed(const AiSettingsState& state)
{
    return RemoteDrafts::allowedByPlatform(state.config, state.platform);
}

bool packActive(const AiSettingsState& state)
{
    return state.aiEnergy && state.aiEnergy->active && state.aiEnergy->left > 0;
}

std::optional<Way> currentWay(const AiSettingsState& state)
{
    // The order is the priority. With an agent enabled, neither a key nor a pack is looked at; a
    // key that is not ready falls through to a pack, so 5 requests left then give the cloud.
    if (state.agentConsent)
        return Way::agent;
    if (cloudAllowed(state)) {
        if (state.remoteReady && state.ownKey)
            return Way::key;
        if (packActive(state))
            return Way::cloud;
    }
    if (state.deviceModelReady)
        return Way::phone;
    return std::nullopt;
}

Way shownWay(const AiSettingsState& state)
{
    // The result may be the agent or the key, not just the two ways that can be opened; ways()
    // then checks neither of its checkable rows.
    return state.openWay.value_or(currentWay(state).value_or(Way::cloud));
}

QString keyLine(const std::optional<AiPrefs>& prefs)
{
    if (!prefs)
        return L10n::Ai::KeysEntry::device();
    // With one model for every text use, the drafts choice stands for them all. Otherwise a single
    // remote choice among the uses is enough for the mixed text.
    if (prefs->single) {
        if (const auto choice = AiCatalog::remoteChoice(QStringLiteral("drafts"), prefs))
            return AiNames::providerModel(choice->first, choice->second);
        return L10n::Ai::KeysEntry::device();
    }
    return ai_settings_rules::anyRemoteTextChoice(prefs) ? L10n::Ai::KeysEntry::mixed() : L10n::Ai::KeysEntry::device();
}

QString keyHint(const AiSettingsState& state)
{
    if (state.prefs && ai_settings_rules::anyRemoteTextChoice(state.prefs))
        return keyLine(state.prefs);
    if (!state.config)
        return QString();
    // Names are joined in the configuration's order; an empty provider list gives an empty hint.
    QStringList names;
    for (const AiConfig::Provider& provider : state.config->providers)
        names.append(AiNames::provider(provider.id));
    return names.join(QStringLiteral(", "));
}

QString nowTitle(const AiSettingsState& state)
{
    // Way(-1) stands for no way at all: it is meant to match no case and so reach the return after
    // the switch.
    switch (currentWay(state).value_or(Way(-1))) {
    case Way::cloud:
        return L10n::Ai::Settings::cloud();
    case Way::key:
        return L10n::Ai::Settings::key();
    case Way::phone:
        return state.selectedModelTitle.value_or(L10n::Ai::Settings::phone());
    case Way::agent:
        return state.agentTitle;
    }
    return L10n::Ai::Settings::nowNone();
}

QString nowLine(const AiSettingsState& state)
{
    switch (currentWay(state).value_or(Way(-1))) {
    case Way::cloud:
        // currentWay yields the cloud only for an active pack with requests left, so the 0 merely
        // covers the empty optional.
        return L10n::Ai::Settings::nowPack(count(state.aiEnergy ? state.aiEnergy->left : 0));
    case Way::key:
        return keyLine(state.prefs);
    case Way::phone:
        return L10n::Ai::Settings::phoneHint();
    case Way::agent:
        // The key is put together from the agent's state, for example
        // "ai.localAgent.state.disconnected", so every state an agent can report needs a text
        // under that name.
        return L10n::string(QStringLiteral("ai.localAgent.state.") + state.agentState.value_or(QStringLiteral("disconnected")),
                            {});
    }
    // Explains that the cloud is off only once a configuration says so; while none is loaded, or
    // for a guest, the general line is used.
    if (state.config && !cloudAllowed(state) && !state.isLocal)
        return L10n::Ai::Start::offIntro();
    return L10n::Ai::Settings::nowNoneLine();
}

QString moreFooter(const AiSettingsState& state)
{
    // Speech is tested first, so with both remote speech and remote drafts on, the footer speaks
    // of speech.
    if (state.remoteSpeechOn && cloudAllowed(state))
        return L10n::Voice::remoteSpeechAbout();
    if (ai_settings_rules::draftsFlag(state))
        return L10n::Ai::footerRemote();
    return L10n::Ai::footer();
}

bool hasOwnKey(const QList<QPair<QString, QString>>& keys, const std::optional<QString>& provider)
{
    // Both conditions must hold for the same key. A key ("a", "ok") serves when no provider is
    // named or when it is "a", but not when it is "b"; an empty list gives false.
    return std::any_of(keys.cbegin(), keys.cend(), [&](const QPair<QString, QString>& key) {
        return key.second == QLatin1String("ok") && (!provider || key.first == *provider);
    });
}

bool hasSystemSettings()
{
#ifdef Q_OS_MACOS
    return true;
#else
    return false;
#endif
}

FeatureState featureState(const QString& use, const AiSettingsState& state)
{
    using ai_settings_rules::State;
    const State computed = ai_settings_rules::computedState(use, state);
    // Passed on only for the blocked and unavailable states; the others keep opensSettings at its
    // default of false.
    const bool settings = hasSystemSettings();
    switch (computed) {
    case State::ready:
        return {computed, L10n::Ai::States::ready(), QStringLiteral("checkmark.circle.fill")};
    case State::needsPermission:
        return {computed, L10n::Ai::States::needsPermission(), QStringLiteral("hand.raised")};
    case State::blocked:
        return {computed, L10n::Ai::States::blocked(), QStringLiteral("exclamationmark.triangle.fill"), settings};
    case State::unavailable:
        return {computed, L10n::Ai::States::unavailable(), QStringLiteral("keyboard"), settings};
    case State::later:
        return {computed, L10n::Ai::States::later(), QStringLiteral("clock")};
    case State::remote:
        return {computed, ai_settings_rules::modelLine(use, state).value_or(L10n::Ai::States::remote()),
                QStringLiteral("cloud")};
    case State::needsModel:
        return {computed, L10n::Ai::States::needsModel(), QStringLiteral("arrow.down.circle")};
    case State::needsRemote:
        return {computed, L10n::Ai::States::needsRemote(), QStringLiteral("key")};
    }
    // Reached only for a value outside the cases above; it shows neither text nor symbol.
    return {computed, QString(), QString()};
}

bool isChoosable(const QString& use)
{
    // Built once, on the first call. featureAbout describes the same five uses, so a new use has
    // to be added in both places.
    static const QStringList uses{QStringLiteral("drafts"), QStringLiteral("chat"), QStringLiteral("analysis"),
                                  QStringLiteral("images"), QStringLiteral("speech")};
    return uses.contains(use);
}

QString featureAbout(const QString& use)
{
    if (use == QLatin1String("speech"))
        return L10n::Ai::About::speech();
    if (use == QLatin1String("drafts"))
        return L10n::Ai::About::drafts();
    if (use == QLatin1String("chat"))
        return L10n::Ai::About::chat();
    if (use == QLatin1String("analysis"))
        return L10n::Ai::About::analysis();
    if (use == QLatin1String("images"))
        return L10n::Ai::About::images();
    return QString();
}

qint64 moreToday(const Components::Schemas::AiEnergy& energy)
{
    // The day's remainder is held at 0 before it is compared with the pack. A limit of 50 with 45
    // used and 3 left gives 3; with 60 used it gives 0.
    return std::min(std::max<qint64>(energy.dailyLimit - energy.today, 0), energy.left);
}

QStringList energySummary(const Components::Schemas::AiEnergy& energy, const std::optional<QString>& notice)
{
    QStringList lines;
    // A total below 1 means there is no pack to count, so a hint takes the place of the figures.
    // The inactive line appears only while requests are left that could be used.
    if (energy.total < 1) {
        lines.append(L10n::Ai::Energy::hint());
    } else {
        lines.append(L10n::Ai::Energy::left({count(energy.left), count(energy.total), count(moreToday(energy))}));
        if (!energy.active && energy.left >= 1)
            lines.append(L10n::Ai::Energy::inactive());
    }
    // A notice replaces the daily limit line instead of adding one, so the list has two or three
    // lines.
    lines.append(notice.value_or(L10n::Ai::Energy::limit(count(energy.dailyLimit))));
    return lines;
}

QString count(qint64 value)
{
    return QString::number(value);
}

QString fileSize(qint64 bytes)
{
    return L10n::Formatter().fileSize(bytes);
}

QString usage(qint64 used, qint64 limit)
{
    return count(used) + QStringLiteral(" / ") + count(limit);
}

qint64 shortfall(qint64 price, const std::optional<qint64>& balance)
{
    // A price of 300 at 120 gives 180, at 500 it gives 0, and with no known balance the whole 300.
    return std::max<qint64>(price - balance.value_or(0), 0);
}

}  // namespace AiSettingsRules
