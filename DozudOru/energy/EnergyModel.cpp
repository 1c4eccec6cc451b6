/*
 * Asks the service for the energy balance, hands each good answer to the widgets and records a
 * rise over the balance held before as a gain.
 */
#include "DozudOru/energy/EnergyModel.h"

#include "DozudOru/root/WidgetBridge.h"
#include "api/records/EnergyBalance.h"
#include "platform/clock/Clock.h"

#include <QtCore/QPointer>

EnergyModel::EnergyModel(QObject* parent, Clock* clock) : QObject(parent), clock_(clock)
{
}

void EnergyModel::clearGain()
{
    if (!gain_)
        return;
    // Without the early return, every clear would make the listeners redraw for nothing.
    gain_.reset();
    Q_EMIT changed();
}

QCoro::Task<> EnergyModel::refresh(ZazorClient client, QString userId)
{
    ++refreshes_;
    const QPointer<EnergyModel> self(this);
    std::optional<EnergyBalance> answer;
    try {
        answer = co_await client.myEnergy();
    } catch (const std::exception&) {
        co_return;
    }
    if (!self)
        co_return;
    // Read after the wait, so an answer is compared with what an overlapping refresh may have
    // stored meanwhile.
    const std::optional<qint64> previous = balance_;
    const qint64 current = answer->balance;
    // An answer that repeats what is known redraws nothing.
    const bool moved = next_ != answer->next || previous != current;
    next_ = answer->next;
    balance_ = current;
    // Every good answer reaches the widgets, a changed balance or not.
    WidgetBridge::setEnergy(current, userId);
    // Going from 40 to 55 records 15, replacing an uncleared gain; a fall or a first answer leaves
    // the gain alone.
    if (previous && *previous < current) {
        const QDateTime now = clock_ ? clock_->now() : QDateTime::currentDateTimeUtc();
        gain_ = Gain{current - *previous, now};
    }
    if (moved)
        Q_EMIT changed();
}
