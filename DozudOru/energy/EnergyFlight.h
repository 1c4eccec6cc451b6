#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QUuid>

#include <optional>

class QTimer;

// The energy that flies to the balance after a gain. A control that marks
// something done notes where it was clicked (the origin); the balance chip
// notes where its bolt is (the target); when the main window's refresh
// sees a gain within 20 seconds of the click, a "+N" label rises from the
// click point and sparks fly to the bolt. Points are in the coordinates of
// the window that owns the flight.
//
// The main window owns the one flight of the program; rows find it through
// their window's EnergyEnvironment and do nothing without one.
class EnergyFlight : public QObject {
    Q_OBJECT
public:
    struct Flight {
        QPointF from;
        QPointF to;
        QUuid id;
        bool operator==(const Flight&) const = default;
    };
    struct Gain {
        QPointF at;
        qint64 amount = 0;
        QUuid id;
        bool operator==(const Gain&) const = default;
    };
    struct Origin {
        QPointF point;
        QDateTime at;
        bool operator==(const Origin&) const = default;
    };

    // How long the sparks are in the air, and the rising label on screen.
    static constexpr int flightMs = 650;
    static constexpr int labelMs = 1300;
    // A gain later than this after the click is not animated.
    static constexpr qint64 reachSeconds = 20;

    explicit EnergyFlight(QObject* parent = nullptr);

    const std::optional<Origin>& origin() const { return origin_; }
    const std::optional<QRectF>& target() const { return target_; }
    const std::optional<Flight>& flight() const { return flight_; }
    const std::optional<Gain>& floating() const { return floating_; }
    qint64 landed() const { return landed_; }

    // A completing click at `point`, noted at `at`; replaces an older one.
    void setOrigin(QPointF point, const QDateTime& at);
    // The frame of the chip's bolt.
    void setTarget(const std::optional<QRectF>& target);
    // A gain of `amount` seen at `now`: the label (for a positive amount)
    // and, unless motion is reduced or no target is known, the sparks; over
    // sparks still in the air, no new ones: all land at once. One click
    // animates at most one gain.
    void gain(bool reduceMotion, qint64 amount, const QDateTime& now);
    // The sparks arrived (their timer ended, or the window goes).
    void land();
    // The label is gone.
    void clearFloating();

    // Spark i of 5: its sideways spread and its delay.
    static double spread(int index) { return (index - 2) * 18.0; }
    static double delaySeconds(int index) { return index * 0.05; }
    // Where a spark is at `progress` (0 to 1) of its way, its scale and its
    // opacity there.
    static QPointF controlPoint(QPointF from, QPointF to, double spread);
    static QPointF along(double progress, QPointF from, QPointF to, double spread);
    static double scaleAt(double progress);
    static double opacityAt(double progress);

Q_SIGNALS:
    void changed();
    void landedChanged(qint64 landed);

private:
    void countLanding();

    std::optional<Origin> origin_;
    std::optional<QRectF> target_;
    std::optional<Flight> flight_;
    std::optional<Gain> floating_;
    qint64 landed_ = 0;
    QTimer* flightTimer_;
    QTimer* labelTimer_;
};
