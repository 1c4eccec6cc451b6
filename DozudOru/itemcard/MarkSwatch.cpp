/*
 * Paints one legend square through the day cell's own state painter, so both share one look.
 */
#include "DozudOru/itemcard/MarkSwatch.h"

#include "DozudOru/itemcard/MarkDayCell.h"

#include <QtGui/QPainter>

namespace mark_swatch {

// The day cell's corner radius scaled to the swatch.
constexpr qreal radius = 3;

}  // namespace mark_swatch

MarkSwatch::MarkSwatch(ItemMarkOutcome state, QWidget* parent) : QWidget(parent), state_(state)
{
    setFixedSize(side, side);
    setAccessibleName(QString());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MarkSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset turns the 12 by 12 rect into 11 by 11, keeping antialiased edges
    // inside.
    MarkDayCell::paintState(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), mark_swatch::radius, state_);
}
