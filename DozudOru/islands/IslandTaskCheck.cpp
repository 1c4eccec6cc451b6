#include "DozudOru/islands/IslandTaskCheck.h"

#include "design-system/ContinuousRoundedRect.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorTokens.h"
#include "DozudOru/root/motion/Motion.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SpringValue.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace island_task_check {

constexpr qreal doneScale = 1.08;
constexpr qreal radius = 8;
constexpr qreal stroke = 1.5;
constexpr SpringMotion spring{0.3, 0.5};
// The check mark comes in from 40 % of its size as it fades in, and goes
// the same way.
constexpr qreal markFrom = 0.4;

} // namespace island_task_check

IslandTaskCheck::IslandTaskCheck(QWidget* parent)
    : PressButton({}, parent), spring_(new SpringValue(island_task_check::spring, 0.0, this))
{
    setFixedSize(sizeHint());
    setCheckable(true);
    // Round the square, a gap away from it, in the reach around it.
    setRingShape([](const QRectF& bounds) {
        const qreal out = FocusRing::width + FocusRing::gap;
        const QRectF square(bounds.center() - QPointF(side / 2.0 + out, side / 2.0 + out),
                            QSizeF(side + 2 * out, side + 2 * out));
        return FocusRingOverlay::Outline{square, island_task_check::radius + out};
    });
    // One spring carries the whole change of state, so the mark lands (and
    // overshoots) together with the square's growth.
    connect(spring_, &SpringValue::moved, this, qOverload<>(&QWidget::update));
}

qreal IslandTaskCheck::squareScale() const
{
    return 1.0 + (island_task_check::doneScale - 1.0) * spring_->at();
}

qreal IslandTaskCheck::markShown() const
{
    return spring_->at();
}

QSize IslandTaskCheck::sizeHint() const
{
    return QSize(side + 2 * reach, side + 2 * reach);
}

void IslandTaskCheck::setDone(bool done)
{
    if (done == done_)
        return;
    done_ = done;
    setChecked(done);
    // No success feedback to feel: a desktop has no haptics to play it on.
    spring_->moveTo(done ? 1.0 : 0.0, !Motion::reduceMotion() && Animations::enabled());
    update();
}

QRectF IslandTaskCheck::squareInWindow() const
{
    const QPoint topLeft = mapTo(window(), QPoint(reach, reach));
    return QRectF(topLeft, QSizeF(side, side));
}

void IslandTaskCheck::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    const qreal scale = squareScale();
    painter.scale(scale, scale);
    const QRectF square(-side / 2.0, -side / 2.0, side, side);
    const QPainterPath shape = ContinuousRoundedRect::path(square, island_task_check::radius);
    const DynamicColor& fill = done_ ? Theme::success() : Theme::surface();
    const DynamicColor& edge = done_ ? Theme::success() : ZazorTokens::borderStrong();
    painter.fillPath(shape, fill.current());
    painter.strokePath(shape, QPen(edge.current(), island_task_check::stroke));
    const qreal mark = markShown();
    if (mark > 0) {
        const int glyph = TypeScale::size(TypeScale::Style::caption) + 2;
        const qreal markScale = island_task_check::markFrom + (1 - island_task_check::markFrom) * mark;
        painter.setOpacity(std::min(mark, 1.0));
        painter.scale(markScale, markScale);
        SymbolTable::paint(painter, QRectF(-glyph / 2.0, -glyph / 2.0, glyph, glyph), u"checkmark",
                           Theme::background().current());
    }
}
