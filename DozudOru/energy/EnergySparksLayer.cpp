#include "DozudOru/energy/EnergySparksLayer.h"

#include "DozudOru/energy/EnergyFlight.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/AccessibleSilence.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <algorithm>
#include <cmath>

namespace energy_sparks_layer {

constexpr int sparks = 5;
constexpr double sparkDiameter = 10;
constexpr int labelRiseMs = 1200;
// The blur radii of the spark's glow and of the label's shadow.
constexpr double sparkGlow = 6;
constexpr double labelShadow = 8;

// A blurred shadow of a disc, in `colour` at 0.6: its opacity falls from the
// full value `blur` inside the edge to nothing `blur` outside it, as a
// blurred edge does.
void paintGlow(QPainter& painter, QPointF centre, double radius, double blur, QColor colour)
{
    const double outer = radius + blur;
    QRadialGradient gradient(centre, outer);
    colour.setAlphaF(0.6);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(std::max(0.0, (radius - blur) / outer), colour);
    colour.setAlphaF(0);
    gradient.setColorAt(1, colour);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, outer, outer);
}

// A blurred shadow of a capsule, in `colour` at 0.35, with no offset: thin
// layers from `labelShadow` outside the edge to as far inside it, whose
// opacities add up to the full value within and about half at the edge.
void paintCapsuleShadow(QPainter& painter, const QRectF& capsule, QColor colour)
{
    constexpr int layers = 2 * int(labelShadow);
    colour.setAlphaF(float(1 - std::pow(1 - 0.35, 1.0 / layers)));
    painter.setBrush(colour);
    for (int layer = 0; layer < layers; ++layer) {
        const double spread = labelShadow - layer;
        const QRectF shape = capsule.adjusted(-spread, -spread, spread, spread);
        if (shape.height() <= 0 || shape.width() <= 0)
            continue;
        painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    }
}

}  // namespace energy_sparks_layer

EnergySparksLayer::EnergySparksLayer(EnergyFlight& flight, QWidget* parent)
    : QWidget(parent), flight_(&flight), frames_(new QTimer(this))
{
    setObjectName(QStringLiteral("energy.sparks"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Drawn over the whole window and read by no screen reader.
    AccessibleSilence::apply(this);
    frames_->setInterval(16);
    connect(frames_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    connect(&flight, &EnergyFlight::changed, this, &EnergySparksLayer::follow);
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    follow();
}

double EnergySparksLayer::sparkProgress(int index, qint64 elapsedMs)
{
    const double delay = EnergyFlight::delaySeconds(index) * 1000;
    const double span = EnergyFlight::flightMs - delay;
    const double linear = std::clamp((double(elapsedMs) - delay) / span, 0.0, 1.0);
    return QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(linear);
}

double EnergySparksLayer::labelProgress(qint64 elapsedMs)
{
    const double linear = std::clamp(double(elapsedMs) / energy_sparks_layer::labelRiseMs, 0.0, 1.0);
    return QEasingCurve(QEasingCurve::OutQuad).valueForProgress(linear);
}

bool EnergySparksLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

// A new flight or label starts its own clock; the layer shows and animates
// only while one of them is on.
void EnergySparksLayer::follow()
{
    if (!flight_)
        return;
    const auto& flight = flight_->flight();
    if (flight && flight->id != flightId_) {
        flightId_ = flight->id;
        flightClock_.start();
    }
    const auto& label = flight_->floating();
    if (label && label->id != labelId_) {
        labelId_ = label->id;
        labelClock_.start();
    }
    const bool active = flight || label;
    setVisible(active);
    if (active) {
        raise();
        if (Animations::enabled())
            frames_->start();
    } else {
        frames_->stop();
    }
    update();
}

void EnergySparksLayer::paintEvent(QPaintEvent*)
{
    if (!flight_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSparks(painter);
    paintLabel(painter);
}

void EnergySparksLayer::paintSparks(QPainter& painter)
{
    const auto& flight = flight_->flight();
    if (!flight)
        return;
    const QPointF from = mapFrom(window(), flight->from.toPoint());
    const QPointF to = mapFrom(window(), flight->to.toPoint());
    // Without animations a spark is drawn where it lands.
    const qint64 elapsed = Animations::enabled() ? flightClock_.elapsed() : EnergyFlight::flightMs;
    const QColor fill = Theme::primary().current();
    for (int i = 0; i < energy_sparks_layer::sparks; ++i) {
        const double p = sparkProgress(i, elapsed);
        const QPointF at = EnergyFlight::along(p, from, to, EnergyFlight::spread(i));
        const double scale = EnergyFlight::scaleAt(p);
        const double radius = energy_sparks_layer::sparkDiameter / 2 * scale;
        painter.setOpacity(EnergyFlight::opacityAt(p));
        painter.setPen(Qt::NoPen);
        energy_sparks_layer::paintGlow(painter, at, radius, energy_sparks_layer::sparkGlow * scale, fill);
        painter.setBrush(fill);
        painter.drawEllipse(at, radius, radius);
    }
    painter.setOpacity(1);
}

void EnergySparksLayer::paintLabel(QPainter& painter)
{
    const auto& label = flight_->floating();
    if (!label)
        return;
    const qint64 elapsed = Animations::enabled() ? labelClock_.elapsed() : 0;
    const double p = labelProgress(elapsed);
    const QPointF at = mapFrom(window(), label->at.toPoint());
    const QFont font = TypeScale::font(TypeScale::Style::subheadline, QFont::ExtraBold);
    const QString text = QStringLiteral("+") + QString::number(label->amount);
    const QFontMetricsF metrics(font);
    const double iconSide = metrics.height();
    const double padX = Theme::Space::s;
    const double padY = Theme::Space::xs;
    const QSizeF content(metrics.horizontalAdvance(text) + Theme::Space::xs + iconSide, metrics.height());
    const double scale = 0.6 + 0.4 * p;
    // Starts small and opaque just above and to the right of the click and
    // grows while it rises 42 points and fades.
    const QPointF centre(at.x() + 18, at.y() - 14 - 42 * p);
    painter.save();
    painter.setOpacity(1 - p);
    painter.translate(centre);
    painter.scale(scale, scale);
    const QRectF capsule(-content.width() / 2 - padX, -content.height() / 2 - padY, content.width() + 2 * padX,
                         content.height() + 2 * padY);
    painter.setPen(Qt::NoPen);
    energy_sparks_layer::paintCapsuleShadow(painter, capsule, Theme::primary().current());
    painter.setBrush(Theme::surface().current());
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    painter.setFont(font);
    painter.setPen(Theme::primary().current());
    const QRectF textRect(capsule.left() + padX, -content.height() / 2, content.width() - iconSide, content.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    const QPixmap bolt = SymbolTable::pixmap(u"bolt.fill", int(iconSide), Theme::primary().current());
    painter.drawPixmap(QRectF(textRect.right(), -iconSide / 2, iconSide, iconSide), bolt, bolt.rect());
    painter.restore();
}
