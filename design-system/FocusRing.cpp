/*
 * Works out where the focus ring and the fill inside it stand, and strokes the ring when the
 * control has keyboard focus.
 */
#include "design-system/FocusRing.h"

#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "design-system/ZazorTokens.h"

#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace FocusRing {

QRectF fillRect(const QRectF& outer)
{
    const qreal inset = width + gap;
    return outer.adjusted(inset, inset, -inset, -inset);
}

qreal fillRadius(qreal outerRadius)
{
    // An outer radius of 8 leaves 4 for the fill; small radii stop at square corners.
    return std::max<qreal>(0, outerRadius - width - gap);
}

bool shown(const QWidget& control)
{
    // Qt keeps this attribute on the window, not on the control.
    return control.hasFocus() && control.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void paint(QPainter& painter, const QRectF& outer, qreal outerRadius)
{
    // A pen straddles its path, so the path runs half a width inside: outer radius 8 is drawn at
    // 7.
    const qreal half = width / 2;
    const QRectF line = outer.adjusted(half, half, -half, -half);
    const qreal radius = std::clamp<qreal>(outerRadius - half, 0, std::min(line.width(), line.height()) / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ZazorTokens::focusRing().current(), width));
    painter.drawPath(ContinuousRoundedRect::path(line, radius));
    painter.restore();
}

void paint(QWidget& control, qreal outerRadius)
{
    if (!shown(control))
        return;
    QPainter painter(&control);
    paint(painter, QRectF(control.rect()), outerRadius);
}

} // namespace FocusRing
