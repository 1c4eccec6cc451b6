/*
 * Draws a feedback status as a rounded capsule, either as a widget or straight into a list row.
 * The static sizeFor() and paint() hold the measuring and drawing, and the widget's sizeHint() and
 * paintEvent() pass its status to them, so both uses look the same.
 */
#include "DozudOru/feedback/StatusBadge.h"

#include "DozudOru/feedback/FeedbackText.h"
#include "design-system/DynamicColor.h"
#include "design-system/TypeScale.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

namespace status_badge {

constexpr int padX = 8;
constexpr int padY = 2;

// Shared by sizeFor() and paint(): measuring with another font than the one drawn would clip or
// misplace the text.
QFont font()
{
    return TypeScale::font(TypeScale::Style::caption, QFont::DemiBold);
}

}  // namespace status_badge

StatusBadge::StatusBadge(Status status, QWidget* parent) : QWidget(parent), status_(status)
{
    setObjectName(QStringLiteral("feedback.status"));
    // Fixed in both directions, so a layout keeps the badge at its sizeHint().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(FeedbackText::statusName(status));
}

void StatusBadge::setStatus(Status status)
{
    // Stored first, because sizeHint() reads it when the layout asks for the new size.
    status_ = status;
    setAccessibleName(FeedbackText::statusName(status));
    updateGeometry();
    update();
}

QSize StatusBadge::sizeFor(Status status)
{
    const QFontMetrics metrics(status_badge::font());
    // Padding is added on both sides: a name 50 wide and 14 high gives 66 by 18.
    return {metrics.horizontalAdvance(FeedbackText::statusName(status)) + 2 * status_badge::padX,
            metrics.height() + 2 * status_badge::padY};
}

QSize StatusBadge::sizeHint() const
{
    return sizeFor(status_);
}

void StatusBadge::paint(QPainter& painter, const QRect& rect, Status status)
{
    const QColor colour = FeedbackText::statusColor(status).current();
    QColor fill = colour;
    fill.setAlphaF(0.15);
    // The painter may be shared with the rest of a row, so its pen, brush, font and hints are
    // restored at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // Half the height as radius makes the ends full half circles: 9 for a height of 18.
    painter.drawRoundedRect(rect, rect.height() / 2.0, rect.height() / 2.0);
    painter.setFont(status_badge::font());
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter, FeedbackText::statusName(status));
    painter.restore();
}

void StatusBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRect(QPoint(0, 0), sizeFor(status_)), status_);
}

void StatusBadge::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setStatus(status_);
}
