#include "DozudOru/energy/EnergyFlight.h"

void EnergyFlight::launch(bool reduceMotion, qint64 amount)
{
    flight_ = Flight{amount, reduceMotion};
    ++launches_;
    Q_EMIT changed();
}

void EnergyFlight::land()
{
    if (!flight_)
        return;
    flight_.reset();
    Q_EMIT changed();
}

void EnergyFlight::setOrigin(QPointF point, const QDateTime& at)
{
    origin_ = point;
    originAt_ = at;
}

std::optional<QPointF> EnergyFlight::origin(const QDateTime& gainAt) const
{
    constexpr qint64 reachSeconds = 20;
    if (!origin_ || originAt_.secsTo(gainAt) > reachSeconds)
        return std::nullopt;
    return origin_;
}
