#include "DozudOru/energy/EnergyFlight.h"

#include <QtCore/QTimer>
#include <QtCore/QtMath>

#include <algorithm>
#include <cmath>
#include <utility>

EnergyFlight::EnergyFlight(QObject* parent)
    : QObject(parent), flightTimer_(new QTimer(this)), labelTimer_(new QTimer(this))
{
    flightTimer_->setSingleShot(true);
    flightTimer_->setInterval(flightMs);
    connect(flightTimer_, &QTimer::timeout, this, &EnergyFlight::land);
    labelTimer_->setSingleShot(true);
    labelTimer_->setInterval(labelMs);
    connect(labelTimer_, &QTimer::timeout, this, &EnergyFlight::clearFloating);
}

void EnergyFlight::setOrigin(QPointF point, const QDateTime& at)
{
    origin_ = Origin{point, at};
}

void EnergyFlight::setTarget(const std::optional<QRectF>& target)
{
    if (target_ == target)
        return;
    target_ = target;
    Q_EMIT changed();
}

void EnergyFlight::gain(bool reduceMotion, qint64 amount, const QDateTime& now)
{
    const std::optional<Origin> origin = std::exchange(origin_, std::nullopt);
    // A clock set back counts as within the window.
    if (!origin || origin->at.msecsTo(now) > reachSeconds * 1000)
        return;
    bool labelReplaced = false;
    if (amount >= 1) {
        // A label still rising is replaced, and its timer, cancelled by the
        // new label's id, clears the label at once: the new one too.
        labelReplaced = floating_.has_value();
        floating_ = Gain{origin->point, amount, QUuid::createUuid()};
        labelTimer_->start();
    }
    if (!reduceMotion && target_) {
        if (flight_) {
            // A new flight over sparks still in the air ends both at once:
            // the sparks there arrive and the new ones go with them, and
            // the chip counts a landing for each.
            land();
            countLanding();
        } else {
            flight_ = Flight{origin->point, target_->center(), QUuid::createUuid()};
            flightTimer_->start();
        }
    }
    if (labelReplaced) {
        clearFloating();
        return;
    }
    Q_EMIT changed();
}

void EnergyFlight::land()
{
    flightTimer_->stop();
    if (!flight_)
        return;
    flight_.reset();
    Q_EMIT changed();
    countLanding();
}

void EnergyFlight::countLanding()
{
    ++landed_;
    Q_EMIT landedChanged(landed_);
}

void EnergyFlight::clearFloating()
{
    labelTimer_->stop();
    if (!floating_)
        return;
    floating_.reset();
    Q_EMIT changed();
}

QPointF EnergyFlight::controlPoint(QPointF from, QPointF to, double spread)
{
    // Window coordinates grow downwards: the arc rises above the higher end.
    return {(from.x() + to.x()) / 2 + spread, std::min(from.y(), to.y()) - 60 - std::abs(spread)};
}

QPointF EnergyFlight::along(double progress, QPointF from, QPointF to, double spread)
{
    const double p = progress;
    const QPointF c = controlPoint(from, to, spread);
    return (1 - p) * (1 - p) * from + 2 * p * (1 - p) * c + p * p * to;
}

double EnergyFlight::scaleAt(double progress)
{
    return 0.6 + 0.6 * std::sin(M_PI * progress);
}

double EnergyFlight::opacityAt(double progress)
{
    return progress < 0.05 ? 20 * progress : 1.0;
}
