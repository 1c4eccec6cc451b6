#include "DozudOru/energy/EnergyFlight.h"

void EnergyFlight::setOrigin(QPointF point, QDateTime at)
{
    origin_ = Origin{point, std::move(at)};
}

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
