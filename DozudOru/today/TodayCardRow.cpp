/*
 * A changed flag only schedules a repaint; the next paint reads it to decide on the line.
 */
#include "DozudOru/today/TodayCardRow.h"

#include "design-system/Theme.h"

#include <QtGui/QPainter>

TodayCardRow::TodayCardRow(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void TodayCardRow::setTopLine(bool topLine)
{
    if (topLine == topLine_)
        return;
    topLine_ = topLine;
    update();
}

void TodayCardRow::paintEvent(QPaintEvent* event)
{
    // The button paints first, so that its own drawing cannot cover the line.
    QPushButton::paintEvent(event);
    if (!topLine_)
        return;
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, width(), 1), Theme::surface2().current());
}
