/*
 * Keeps the state behind the card and runs its two service calls as coroutines. Field changes go
 * through assign(), which emits changed only when the value differs. Each coroutine holds a
 * QPointer to the model and tests it after every co_await before touching a member, since the
 * model may be destroyed meanwhile. buy() ends by awaiting load().
 */
#include "DozudOru/aisettings/AiLostModel.h"

#include "DozudOru/aisettings/AiLostRules.h"
#include "DozudOru/aisettings/AiSettingsRules.h"
#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/energy/EnergyModel.h"
#include "platform/clock/Clock.h"

#include <QtCore/QDateTime>
#include <QtCore/QSettings>

AiLostModel::AiLostModel(AiSettingsEnvironment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment))
{
}

// Emits nothing and loads nothing: cloud_ stays as last loaded until the next load().
void AiLostModel::setEnvironment(AiSettingsEnvironment environment)
{
    environment_ = std::move(environment);
}

void AiLostModel::setEnergy(EnergyModel* energy)
{
    // Setting the same model again must not connect its signal twice.
    if (energy_ == energy)
        return;
    if (energy_)
        disconnect(energy_, nullptr, this, nullptr);
    energy_ = energy;
    if (energy)
        connect(energy, &EnergyModel::changed, this, &AiLostModel::changed);
    Q_EMIT changed();
}

// Seconds with a fraction: 1500 ms gives 1.5.
double AiLostModel::now() const
{
    const QDateTime at = environment_.data ? environment_.data->clock().now() : QDateTime::currentDateTimeUtc();
    return double(at.toMSecsSinceEpoch()) / 1000.0;
}

double AiLostModel::laterAt() const
{
    // Never pressed reads as 0, that is 1970, long past the three days.
    return UserDefaults::standard().value(QLatin1String(laterKey), 0.0).toDouble();
}

bool AiLostModel::shows() const
{
    return AiLostRules::shows(now(), laterAt(), cloud_);
}

qint64 AiLostModel::shortfall() const
{
    return AiLostRules::shortfall(cloud_, energy_ ? energy_->balance() : std::nullopt);
}

QString AiLostModel::caption() const
{
    return AiLostRules::caption(failed_, shortfall());
}

bool AiLostModel::canBuy() const
{
    // An unknown balance counts as no shortfall, so it does not block buying.
    return cloud_ && cloud_->pack && shortfall() == 0 && !working_;
}

QCoro::Task<> AiLostModel::load()
{
    const QPointer<AiLostModel> self(this);
    const AppData* data = environment_.data;
    if (!data || data->isLocal() || !environment_.client) {
        assign(cloud_, std::optional<Components::Schemas::AiCloud>());
        co_return;
    }
    // Stays empty if the call throws, which clears cloud_ below.
    std::optional<Components::Schemas::AiCloud> loaded;
    try {
        loaded = co_await environment_.client().aiCloud();
    } catch (const std::exception&) {
    }
    if (self)
        assign(cloud_, std::move(loaded));
}

QCoro::Task<> AiLostModel::buy()
{
    if (!canBuy() || !environment_.buy)
        co_return;
    // Copied before the wait, during which a load may replace cloud_.
    const qint64 size = cloud_->pack->size;
    const QPointer<AiLostModel> self(this);
    const QPointer<AppData> data(environment_.data);
    // A copy: the purchase goes on when the card has gone.
    const auto purchase = environment_.buy;
    // From here canBuy() is false, so a second press does nothing.
    assign(working_, true);
    assign(failed_, false);
    try {
        co_await purchase(size, true);
    } catch (const std::exception&) {
        if (self) {
            // Set before working_ is cleared, so the button is not enabled again without the
            // failure caption.
            assign(failed_, true);
            assign(working_, false);
        }
        co_return;
    }
    AppAnalytics::event(QStringLiteral("ai:energy_buy"), {{QStringLiteral("size"), AiSettingsRules::count(size)}});
    if (data) {
        if (AppPreferences* preferences = data->preferences())
            preferences->setAiRemoteDrafts(true);
        // The pack was paid with points: the balance shown elsewhere is old.
        data->raise(AppData::Revision::energy);
    }
    if (!self)
        co_return;
    // working_ stays on until the new state is in.
    co_await load();
    if (self)
        assign(working_, false);
}

void AiLostModel::later()
{
    UserDefaults::standard().setValue(QLatin1String(laterKey), now());
    // The time is not a member that assign() watches, so the signal is sent by hand.
    Q_EMIT changed();
}

void AiLostModel::setShowsOther(bool shows)
{
    assign(showsOther_, shows);
}
