/*
 * Draws a desktop widget's tile at a size fixed by its family; the constructor records the same
 * colour that each paint event then fills.
 */
#include "DozudOruWidgets/views/WidgetFace.h"

#include "DozudOruWidgets/views/WidgetFill.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

WidgetFace::WidgetFace(WidgetFamily family, const QColor& background, QWidget* parent)
    : QWidget(parent), family_(family), background_(background)
{
    setFixedSize(WidgetFamilies::size(family));
    const int pad = WidgetFamilies::padding;
    setContentsMargins(pad, pad, pad, pad);
    WidgetFill::declare(this, background);
}

void WidgetFace::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    // Nothing is painted outside the curve, so the corners of a 170 by 170 tile stay clear.
    tile.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(tile, background_);
}
