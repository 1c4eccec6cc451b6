#pragma once

#include "DozudOru/aisettings/AiSettingsEnvironment.h"
#include "DozudOru/aisettings/AiSettingsState.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <optional>

// The state of the AI settings screen: what its load brings from the
// service each time the screen is shown (the configuration, with a copy
// kept per account for a start without a connection; the assistant's
// status; the user's keys; the preferences; the packs and the balance; the
// cloud speech status), the speech permissions, the purchase of a pack and
// the way the user opened. The device model store, the agent store and the
// preferences are read where the state is taken, so their changes show at
// once.
//
// Main thread only; a load's results are applied only while the model
// lives, and a later write wins.
class AiSettingsModel : public QObject {
    Q_OBJECT
public:
    // The local store's key of the kept configuration.
    static constexpr const char* keptConfigKey = "ai.config.last";

    explicit AiSettingsModel(AiSettingsEnvironment environment, QObject* parent = nullptr);

    const AiSettingsEnvironment& environment() const { return environment_; }
    AiSettingsState state() const;

    QCoro::Task<> load();
    QCoro::Task<> loadEnergy();
    // After the keys screen of one use closed: the preferences and the
    // speech status again, keeping what is known when a request fails.
    QCoro::Task<> reloadChoices();
    // Reads the microphone and speech recognition permissions; asks nothing.
    void refreshSpeechAccess();
    QCoro::Task<> buyEnergyPack(qint64 size, qint64 price);

    void openWay(AiSettingsState::Way way);
    bool showsMore() const { return showsMore_; }
    void setShowsMore(bool shows);

    // The service's cloud speech recognition status.
    static QCoro::Task<AiSpeechStatus> speechStatus(ZazorClient client);

Q_SIGNALS:
    void changed();

private:
    template <class T> void assign(T& field, T value)
    {
        if (field == value)
            return;
        field = std::move(value);
        Q_EMIT changed();
    }
    QString platform() const;
    QCoro::Task<> loadConfig();
    void keepConfig(const AiConfig& config);
    std::optional<AiConfig> keptConfig() const;

    AiSettingsEnvironment environment_;
    // The loaded part of the state; the rest is read in state().
    AiSettingsState loaded_;
    bool showsMore_ = false;
};
