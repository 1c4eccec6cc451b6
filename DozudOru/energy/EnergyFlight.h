#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointF>

#include <optional>

// The energy that flies to the balance after a gain: the main window
// launches a flight for each new gain; the balance control lands it.
class EnergyFlight : public QObject {
    Q_OBJECT
public:
    struct Flight {
        qint64 amount = 0;
        bool reduceMotion = false;
        bool operator==(const Flight&) const = default;
    };

    using QObject::QObject;

    const std::optional<Flight>& flight() const { return flight_; }
    int launches() const { return launches_; }

    void launch(bool reduceMotion, qint64 amount);
    // The flight arrived: nothing is in the air any more.
    void land();

    // Where the next gain's flight starts (a point on the screen), noted at
    // `at`: a check circle that completed an item.
    void setOrigin(QPointF point, const QDateTime& at);
    // The noted start for a gain at `gainAt`; none once 20 seconds passed.
    std::optional<QPointF> origin(const QDateTime& gainAt) const;

Q_SIGNALS:
    void changed();

private:
    std::optional<Flight> flight_;
    int launches_ = 0;
    std::optional<QPointF> origin_;
    QDateTime originAt_;
};
