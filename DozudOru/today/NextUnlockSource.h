#pragma once

#include "ZazorKit/world/WorldShop.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <optional>

class AppData;
class EnergyModel;

namespace Components::Schemas {
struct WorldConfig;
}

// What the energy balance unlocks next in the island shop, kept current
// from the service's world configuration and the balance. The configuration
// is loaded when the source starts and again on every energy revision; the
// proposal is worked out again only when the pixel flag, the number of
// owned options or the balance changes. A local session never asks the
// service and proposes nothing; a failed load keeps the last configuration.
class NextUnlockSource : public QObject {
    Q_OBJECT
public:
    // `data` and `energy` outlive the source.
    NextUnlockSource(AppData& data, EnergyModel& energy, QObject* parent = nullptr);

    const std::optional<WorldShop::Next>& next() const { return next_; }

    // "pixel|owned|balance": "false" and -1 stand for what is absent.
    static QString changeKey(std::optional<bool> pixel, std::optional<qint64> owned, std::optional<qint64> balance);
    // The option's display name; a name without a text shows its key.
    static QString name(const WorldShop::Next& next);

    // The host came into view: loads and works the proposal out.
    void start();
    QCoro::Task<> load();

Q_SIGNALS:
    void changed();

private:
    struct Loaded {
        bool pixel = false;
        std::optional<qint64> owned;
        WorldShop::Catalog catalog;
    };

    void take(const Components::Schemas::WorldConfig& config);
    void refreshNext(bool force);

    AppData& data_;
    EnergyModel& energy_;
    std::optional<Loaded> config_;
    std::optional<WorldShop::Next> next_;
    QString key_;
    quint64 generation_ = 0;
    bool started_ = false;
};
