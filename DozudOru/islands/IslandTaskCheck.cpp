#include "DozudOru/islands/IslandTaskCheck.h"

#include "design-system/ContinuousRoundedRect.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorTokens.h"
#include "DozudOru/islands/KitAnimation.h"
#include "DozudOru/root/motion/Motion.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SpringValue.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QPainter>

namespace island_task_check {

constexpr qreal doneScale = 1.08;
constexpr qreal radius = 8;
constexpr qreal stroke = 1.5;
constexpr SpringMotion spring{0.3, 0.5};
constexpr std::chrono::milliseconds markTime{300};
// The check mark comes in from 40 % of its size as it fades in, and goes
// the same way.
constexpr qreal markFrom = 0.4;

} // namespace island_task_check

IslandTaskCheck::IslandTaskCheck(QWidget* parent)
    : PressButton({}, parent), spring_(new SpringValue(island_task_check::spring, 1.0, this)),
      markAnimation_(new QVariantAnimation(this))
{
    setFixedSize(sizeHint());
    setCheckable(true);
    connect(spring_, &SpringValue::moved, this, [this] {
        scale_ = spring_->at();
        update();
    });
    markAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(markAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        mark_ = value.toReal();
        update();
    });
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
    const bool animate = !Motion::reduceMotion();
    spring_->moveTo(done ? island_task_check::doneScale : 1.0, animate && Animations::enabled());
    const qreal mark = done ? 1.0 : 0.0;
    if (!startKitAnimation(markAnimation_, mark_, mark, island_task_check::markTime, animate))
        mark_ = mark;
    update();
}

QRectF IslandTaskCheck::squareInWindow() const
{
    const QPoint topLeft = mapTo(window(), QPoint(reach, reach));
    return QRectF(topLeft, QSizeF(side, side));
}

void IslandTaskCheck::paintEvent(QPaintEvent* event)
{
    PressButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(scale_, scale_);
    const QRectF square(-side / 2.0, -side / 2.0, side, side);
    const QPainterPath shape = ContinuousRoundedRect::path(square, island_task_check::radius);
    const DynamicColor& fill = done_ ? Theme::success() : Theme::surface();
    const DynamicColor& edge = done_ ? Theme::success() : ZazorTokens::borderStrong();
    painter.fillPath(shape, fill.current());
    painter.strokePath(shape, QPen(edge.current(), island_task_check::stroke));
    if (mark_ > 0) {
        const int glyph = TypeScale::size(TypeScale::Style::caption) + 2;
        const qreal markScale = island_task_check::markFrom + (1 - island_task_check::markFrom) * mark_;
        painter.setOpacity(mark_);
        painter.scale(markScale, markScale);
        SymbolTable::paint(painter, QRectF(-glyph / 2.0, -glyph / 2.0, glyph, glyph), u"checkmark",
                           Theme::background().current());
    }
}
