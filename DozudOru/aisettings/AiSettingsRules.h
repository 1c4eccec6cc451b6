#pragma once

#include "DozudOru/aisettings/AiSettingsState.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The decisions of the AI settings screen, as functions of its state: the
// way that answers now, the header's texts, the ways' marks, the per-use
// states and the energy lines.
namespace AiSettingsRules {

using Way = AiSettingsState::Way;

// Remote AI is offered on this platform by the configuration.
bool cloudAllowed(const AiSettingsState& state);
// The first of: an enabled agent; (cloud allowed) an own key that serves
// the assistant, a pack with requests left; a ready device model.
std::optional<Way> currentWay(const AiSettingsState& state);
// The opened way, else the current one, else the cloud.
Way shownWay(const AiSettingsState& state);
bool packActive(const AiSettingsState& state);

QString nowTitle(const AiSettingsState& state);
QString nowLine(const AiSettingsState& state);
// The own-key row's line: the model in use for every text use, a model
// per use, or everything on this device.
QString keyLine(const std::optional<AiPrefs>& prefs);
// The own-key row's hint: the key line while a remote model is chosen, else
// the configuration's providers.
QString keyHint(const AiSettingsState& state);
QString moreFooter(const AiSettingsState& state);

// A key with state "ok" serves `provider` (any provider while none is named).
bool hasOwnKey(const QList<QPair<QString, QString>>& keys, const std::optional<QString>& provider);

struct FeatureState {
    AiDeviceStatus::State state;
    QString text;
    QString symbol;
    // The state asks for the system's settings (a platform with them only).
    bool opensSettings = false;

    bool operator==(const FeatureState&) const = default;
};
FeatureState featureState(const QString& use, const AiSettingsState& state);
// The uses a feature row opens the keys screen for.
bool isChoosable(const QString& use);
// The use's one-line description; empty for an unknown use.
QString featureAbout(const QString& use);
// This platform has a system settings page to open.
bool hasSystemSettings();

// The lines under the pack rows.
QStringList energySummary(const Components::Schemas::AiEnergy& energy, const std::optional<QString>& notice);
// Requests still possible today: the daily limit less today's, within 0..left.
qint64 moreToday(const Components::Schemas::AiEnergy& energy);
// Points missing for `price` at `balance` (an unknown balance counts as 0),
// never below 0.
qint64 shortfall(qint64 price, const std::optional<qint64>& balance);

// The screens' figures, formatted in one place: counts in decimal digits,
// sizes of files in decimal units in the interface language's file style.
QString count(qint64 value);
QString fileSize(qint64 bytes);
// "<used> / <limit>", as the usage rows read.
QString usage(qint64 used, qint64 limit);

}  // namespace AiSettingsRules
