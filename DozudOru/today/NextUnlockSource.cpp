/*
 * Turns the service's world configuration and the energy balance into one proposal and signals
 * when it differs from the last. Configuration arrives through an asynchronous load, the balance
 * through the energy model's signal, and both end in refreshNext(), which reads whatever is
 * current of each. Energy revisions start no load until start() has been called.
 */
#include "DozudOru/today/NextUnlockSource.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/energy/EnergyModel.h"
#include "api/schema/Schemas/WorldConfig.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QPointer>

#include <exception>

NextUnlockSource::NextUnlockSource(AppData& data, EnergyModel& energy, QObject* parent)
    : QObject(parent), data_(data), energy_(energy)
{
    connect(&energy_, &EnergyModel::changed, this, [this] { refreshNext(false); });
    connect(&data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (started_ && which == AppData::Revision::energy)
            load();
    });
}

// A pixel flag of true, 3 owned and a balance of 120 give "true|3|120". A balance of 0 stays
// distinct from an unknown one, which gives -1.
QString NextUnlockSource::changeKey(std::optional<bool> pixel, std::optional<qint64> owned,
                                    std::optional<qint64> balance)
{
    return QStringLiteral("%1|%2|%3")
        .arg(pixel.value_or(false) ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(owned.value_or(-1))
        .arg(balance.value_or(-1));
}

QString NextUnlockSource::name(const WorldShop::Next& next)
{
    return L10n::string(next.nameKey());
}

void NextUnlockSource::start()
{
    started_ = true;
    refreshNext(true);
    load();
}

QCoro::Task<> NextUnlockSource::load()
{
    // A newer load (a new energy revision) wins over one still running.
    const quint64 generation = ++generation_;
    if (data_.isLocal()) {
        config_.reset();
        refreshNext(false);
        co_return;
    }
    // The source may be destroyed during the wait. The pointer is therefore tested first
    // afterwards, before generation_ is read through the object.
    QPointer<NextUnlockSource> self(this);
    const ZazorClient client = data_.client();
    std::optional<Components::Schemas::WorldConfig> config;
    try {
        config = co_await client.worldConfig();
    } catch (const std::exception&) {
    }
    if (!self || generation != generation_ || !config)
        co_return;
    take(*config);
}

void NextUnlockSource::take(const Components::Schemas::WorldConfig& config)
{
    // An absent owned list stays absent instead of becoming 0, which keeps the two apart in the
    // key.
    config_ = Loaded{config.pixel,
                     config.owned ? std::optional<qint64>(config.owned->size()) : std::nullopt,
                     WorldShop::Catalog(config)};
    refreshNext(false);
}

// Filters twice: an unchanged key skips the work unless forced, and an equal proposal skips the
// signal even when forced. next_ is stored before the signal, so listeners calling next() get the
// new value.
void NextUnlockSource::refreshNext(bool force)
{
    const QString key = changeKey(config_ ? std::optional<bool>(config_->pixel) : std::nullopt,
                                  config_ ? config_->owned : std::nullopt, energy_.balance());
    if (!force && key == key_)
        return;
    key_ = key;
    std::optional<WorldShop::Next> next;
    if (config_ && config_->pixel && energy_.balance())
        next = WorldShop::next(config_->catalog, *energy_.balance());
    if (next == next_)
        return;
    next_ = next;
    Q_EMIT changed();
}
