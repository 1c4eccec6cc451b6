/*
 * Fixes one dimension at a single point, lets the other expand, and fills the whole widget with
 * the border colour.
 */
#include "design-system/Hairline.h"

#include "design-system/Theme.h"

#include <QtGui/QPainter>

Hairline::Hairline(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation)
{
    if (orientation_ == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void Hairline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Resolved at each paint, so a repaint is enough to change the colour.
    painter.fillRect(rect(), Theme::border().current());
}
