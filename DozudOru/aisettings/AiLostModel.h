#pragma once

#include "DozudOru/aisettings/AiSettingsEnvironment.h"
#include "api/schema/Schemas/AiCloud.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <optional>

class EnergyModel;

// The state of the Today card for cloud AI that has run out: the cloud AI
// state last loaded, the purchase of the offered pack, the time of the
// last "Not now" (kept in the user defaults across launches and accounts)
// and whether the AI settings sheet is up.
//
// Main thread only. Loads are not coordinated: the last to finish wins. A
// purchase runs to its end without the model: its event and the cloud
// drafts switch do not depend on the card still being on screen.
class AiLostModel : public QObject {
    Q_OBJECT
public:
    // The user defaults' key of the last "Not now", in seconds since 1970.
    static constexpr const char* laterKey = "ai.lost.laterAt";

    explicit AiLostModel(AiSettingsEnvironment environment, QObject* parent = nullptr);

    const AiSettingsEnvironment& environment() const { return environment_; }
    void setEnvironment(AiSettingsEnvironment environment);
    // The balance the pack's price is measured against; followed as it changes.
    void setEnergy(EnergyModel* energy);

    const std::optional<Components::Schemas::AiCloud>& cloud() const { return cloud_; }
    bool working() const { return working_; }
    bool failed() const { return failed_; }
    bool showsOther() const { return showsOther_; }
    double laterAt() const;

    // Decided afresh on each call, so the end of the three days shows at the
    // next look.
    bool shows() const;
    qint64 shortfall() const;
    QString caption() const;
    bool canBuy() const;

    // Asks the service for the cloud AI state; a guest asks nothing. A
    // failure forgets the state, so the card hides.
    QCoro::Task<> load();
    // Buys the offered pack and turns cloud drafts on.
    QCoro::Task<> buy();
    void later();
    void setShowsOther(bool shows);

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
    double now() const;

    AiSettingsEnvironment environment_;
    QPointer<EnergyModel> energy_;
    std::optional<Components::Schemas::AiCloud> cloud_;
    bool working_ = false;
    bool failed_ = false;
    bool showsOther_ = false;
};
