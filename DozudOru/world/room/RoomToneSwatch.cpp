#include "DozudOru/world/room/RoomToneSwatch.h"

#include "design-system/FocusRing.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>

RoomToneSwatch::RoomToneSwatch(const QString& objectName, const QString& name, std::function<QColor()> color,
                               QWidget* parent)
    : QAbstractButton(parent), color_(std::move(color))
{
    setObjectName(objectName);
    setAccessibleName(name);
    setToolTip(name);
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void RoomToneSwatch::setCurrent(bool current)
{
    if (current_ == current)
        return;
    current_ = current;
    update();
}

void RoomToneSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A tone can be of the ring's colour or near it: the disc draws in while
    // the ring shows, its marks with it.
    const QRectF disc = hasFocus() ? FocusRing::fillRect(QRectF(rect())) : QRectF(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_());
    painter.drawEllipse(disc);
    // The ring lies inside the disc's edge.
    const double line = current_ ? 2.5 : 1;
    painter.setPen(QPen((current_ ? Theme::primary() : Theme::border()).current(), line));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc.adjusted(line / 2, line / 2, -line / 2, -line / 2));
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
}
