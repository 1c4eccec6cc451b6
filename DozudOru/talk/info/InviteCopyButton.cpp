/*
 * Paints a symbol by hand and blends from one symbol to the next on a single progress value from 0
 * to 1. setSymbol() records the outgoing and incoming symbols and starts a spring, whose movement
 * does nothing but ask for repaints. paintEvent() reads the spring and draws the incoming symbol
 * at the progress and the outgoing one at the remainder.
 */
#include "DozudOru/talk/info/InviteCopyButton.h"

#include "DozudOru/root/motion/Motion.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"
#include "design-system/ui/SpringValue.h"

#include <QtGui/QPainter>

#include <algorithm>

InviteCopyButton::InviteCopyButton(QWidget* parent)
    : QAbstractButton(parent), colour_(Theme::primary()), leavingColour_(Theme::primary())
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(frame, frame);
}

void InviteCopyButton::setSymbol(const QString& symbol, const DynamicColor& colour, SpringMotion spring)
{
    if (symbol == symbol_) {
        // The same symbol again (the row refreshed): a change still under
        // way keeps going from the symbol it left.
        colour_ = colour;
        update();
        return;
    }
    // The first symbol has nothing to replace, so it appears at once: no spring is made, and
    // painting takes a missing spring as finished.
    const bool first = symbol_.isEmpty();
    // Saved before being overwritten below. A change in the middle of another makes the half-grown
    // symbol the leaving one, and the symbol that was leaving before is dropped.
    leaving_ = symbol_;
    leavingColour_ = colour_;
    symbol_ = symbol;
    colour_ = colour;
    if (!first) {
        // A new spring each change: the way back rides another curve.
        delete replace_;
        replace_ = new SpringValue(spring, 0, this);
        connect(replace_, &SpringValue::moved, this, qOverload<>(&QWidget::update));
        replace_->moveTo(1, !Motion::reduceMotion());
    }
    update();
}

void InviteCopyButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() && !isDown()) {
        // Borderless, yet the pointer shows what it would press.
        QColor hover = Theme::primary().current();
        hover.setAlphaF(0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(hover);
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    if (isDown())
        painter.setOpacity(0.6);
    // A spring can swing past its target; the clamp keeps 1.05 at 1, so the symbol never outgrows
    // its side.
    const double progress = replace_ ? std::clamp(replace_->at(), 0.0, 1.0) : 1.0;
    if (progress < 1 && !leaving_.isEmpty())
        paintSymbol(painter, leaving_, leavingColour_, 1 - progress);
    paintSymbol(painter, symbol_, colour_, progress);
    if (hasFocus()) {
        // Undoes the pressed dimming, so the focus ring stays at full strength. The inset of 1
        // keeps the pen, 2 wide, inside the button.
        painter.setOpacity(1);
        painter.setPen(QPen(ZazorTokens::focusRing().current(), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}

void InviteCopyButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    // The hover fill depends on the pointer being over the button, so entering and leaving each
    // need a repaint.
    update();
}

void InviteCopyButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

// A symbol `shown` of the way in: as large and as opaque as that.
void InviteCopyButton::paintSymbol(QPainter& painter, const QString& name, const DynamicColor& colour,
                                   double shown) const
{
    if (shown <= 0 || name.isEmpty())
        return;
    // At 0.25 shown the side is 4, drawn from (14, 14) in the 32-wide frame. On a pressed button
    // the opacity is 0.6 × 0.25 = 0.15.
    const double side = symbolSide * shown;
    const QPointF centre = QRectF(rect()).center();
    const double opacity = painter.opacity();
    painter.setOpacity(opacity * shown);
    SymbolTable::paint(painter, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), name,
                       colour.current());
    // Put back so the second symbol's opacity is not multiplied by the first one's.
    painter.setOpacity(opacity);
}
