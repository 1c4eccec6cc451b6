/*
 * Takes its size from the layout that callers fill through row(), and paints just the feedback
 * around it. Pointer enter and leave set a flag and ask for a repaint.
 */
#include "DozudOru/world/room/RoomBarButton.h"

#include "design-system/FocusRing.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>

RoomBarButton::RoomBarButton(const QString& objectName, QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
}

QSize RoomBarButton::sizeHint() const
{
    return row_->sizeHint();
}

QSize RoomBarButton::minimumSizeHint() const
{
    // The layout's own minimum, so the button is not squeezed below what its labels need.
    return row_->minimumSize();
}

void RoomBarButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    hovered_ = true;
    update();
}

void RoomBarButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    hovered_ = false;
    update();
}

void RoomBarButton::paintEvent(QPaintEvent*)
{
    // At rest nothing is painted, and what lies behind shows through.
    if (!hovered_ && !isDown() && !hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const double radius = face.height() / 2;
    if (hovered_ || isDown()) {
        painter.setPen(Qt::NoPen);
        // Pressing doubles the wash, from 0.05 to 0.1, also while hovered.
        painter.setBrush(Theme::text().withOpacity(isDown() ? 0.1 : 0.05).current());
        painter.drawRoundedRect(face, radius, radius);
    }
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
}
