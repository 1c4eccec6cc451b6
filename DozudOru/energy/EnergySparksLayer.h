#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QUuid>
#include <QtWidgets/QWidget>

class EnergyFlight;
class QTimer;

// Laid over the whole main window: draws the rising "+N" label and the five
// sparks of the window's energy flight. Clicks pass through it, and screen
// readers do not see it. It repaints only while something is in the air.
class EnergySparksLayer : public QWidget {
    Q_OBJECT
public:
    explicit EnergySparksLayer(EnergyFlight& flight, QWidget* parent);

    // How far spark `index` is at `elapsedMs` after its flight started:
    // eased in and out, starting after its delay, arriving with the others.
    static double sparkProgress(int index, qint64 elapsedMs);
    // How far the label has risen and faded at `elapsedMs` (eased out over 1.2 s).
    static double labelProgress(qint64 elapsedMs);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void paintSparks(QPainter& painter);
    void paintLabel(QPainter& painter);

    QPointer<EnergyFlight> flight_;
    QTimer* frames_;
    QElapsedTimer flightClock_;
    QElapsedTimer labelClock_;
    QUuid flightId_;
    QUuid labelId_;
};
