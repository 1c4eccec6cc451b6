/*
 * Draws done out of total as an arc over a full track; the counts are fixed at construction, and
 * fraction turns them into the share that paintEvent draws.
 */
#include "DozudOruWidgets/views/ProgressRing.h"

#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"

#include <QtGui/QPainter>

ProgressRing::ProgressRing(int done, int total, double line, QWidget* parent)
    : QWidget(parent), done_(done), total_(total), line_(line)
{
    setAccessibleName(L10n::string(QStringLiteral("widgets.today.of"),
                                   {{QStringLiteral("done"), L10n::Argument::number(done)},
                                    {QStringLiteral("total"), L10n::Argument::number(total)}}));
}

double ProgressRing::fraction() const
{
    // Guards the division for a day without tasks, and the cap below keeps 5 of 4 at a full
    // circle.
    if (total_ <= 0)
        return 0;
    return std::min(1.0, double(done_) / double(total_));
}

void ProgressRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half its width is taken off each side; otherwise the outer
    // half of the ring would be clipped.
    const double inset = line_ / 2;
    const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(Theme::border().current(), line_, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(circle);
    const double part = fraction();
    // With nothing done the round caps would still paint a dot at the top, so the arc is skipped.
    if (part <= 0)
        return;
    painter.setPen(QPen(Theme::primary().current(), line_, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles anticlockwise from three o'clock in sixteenths.
    painter.drawArc(circle, 90 * 16, -int(std::lround(part * 360 * 16)));
}
