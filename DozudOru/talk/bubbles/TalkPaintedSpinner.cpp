#include "DozudOru/talk/bubbles/TalkPaintedSpinner.h"

#include "design-system/ui/Animations.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace talk_painted_spinner {

// As ProgressSpinner turns: 30 degrees every 50 ms.
constexpr int frameMs = 50;
constexpr int stepDegrees = 30;

int angle()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return int((clock.elapsed() / frameMs) * stepDegrees % 360);
}

// The widgets with a next frame asked for; a repaint that comes sooner
// (scrolling, hover) asks for none of its own, so the requests never pile up.
// A widget that went first took its request with it: its entry no longer
// counts.
QHash<const QWidget*, QPointer<QWidget>>& waiting()
{
    static QHash<const QWidget*, QPointer<QWidget>> widgets;
    return widgets;
}

void askNextFrame(QWidget* widget, const QRect& area)
{
    if (!widget || !waiting().value(widget).isNull())
        return;
    waiting().insert(widget, widget);
    QTimer::singleShot(frameMs, widget, [widget, area] {
        waiting().remove(widget);
        widget->update(area);
    });
}

}  // namespace talk_painted_spinner

void TalkPaintedSpinner::paint(QPainter& painter, const QRectF& ring, const QColor& color)
{
    using namespace talk_painted_spinner;
    const bool moving = Animations::enabled();
    const qreal pen = std::max(2.0, ring.width() / 8.0);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, pen, Qt::SolidLine, Qt::RoundCap));
    const QRectF arc = ring.adjusted(pen, pen, -pen, -pen);
    painter.drawArc(arc, -(moving ? angle() : 0) * 16, 270 * 16);
    painter.restore();
    if (!moving)
        return;
    auto* widget = dynamic_cast<QWidget*>(painter.device());
    askNextFrame(widget, painter.transform().mapRect(ring).toAlignedRect().adjusted(-1, -1, 1, 1));
}
