/*
 * A push button that paints itself through ZazorButtonStyle and changes opacity while held. Each
 * mouse, key and focus-out handler lets QPushButton update isDown() first and then calls
 * followPressedState(), which moves pressOpacity_ to the matching value; paintEvent() reads it
 * through displayedOpacity(). keyboardFocus_ remembers how focus arrived, and so whether the ring
 * shows.
 */
#include "design-system/ZazorButton.h"

#include "design-system/Appearance.h"
#include "design-system/FocusRing.h"
#include "design-system/ui/Animations.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QFocusEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <cmath>

ZazorButton::ZazorButton(ZazorButtonStyle::Kind kind, const QString& text, QWidget* parent)
    : QPushButton(text, parent), style_(kind), pressAnimation_(new QVariantAnimation(this))
{
    setFont(ZazorButtonStyle::font());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    pressAnimation_->setEasingCurve(QEasingCurve::OutQuad);
    connect(pressAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        pressOpacity_ = value.toReal();
        update();
    });
}

void ZazorButton::setKind(ZazorButtonStyle::Kind kind)
{
    if (style_.kind() == kind)
        return;
    // The size comes from static functions that do not know the kind, so a repaint is enough here;
    // setSymbol() also changes the width and must tell the layout.
    style_ = ZazorButtonStyle(kind);
    update();
}

void ZazorButton::setSymbol(const QString& symbol)
{
    if (symbol_ == symbol)
        return;
    symbol_ = symbol;
    updateGeometry();
    update();
}

qreal ZazorButton::displayedOpacity() const
{
    return isEnabled() ? pressOpacity_ : ZazorButtonStyle::disabledOpacity;
}

QSize ZazorButton::sizeHint() const
{
    // Measured as the label is drawn (fractional widths, rounded up), so
    // that a button at its own size never elides its text.
    const QFontMetricsF metrics(font());
    // The symbol takes a square as wide as the line is high, and the gap counts only when there is
    // both symbol and text. A text of 40.2 with a glyph of 16 and a gap of 6 gives 62.2, so 63.
    const qreal glyph = symbol_.isEmpty() ? 0 : metrics.height();
    const qreal gap = symbol_.isEmpty() || text().isEmpty() ? 0 : ZazorButtonStyle::symbolSpacing;
    const int width = int(std::ceil(metrics.horizontalAdvance(text()) + glyph + gap));
    return ZazorButtonStyle::size(QSize(width, QFontMetrics(font()).height()));
}

QSize ZazorButton::minimumSizeHint() const
{
    return sizeHint();
}

void ZazorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(displayedOpacity());
    const ColorScheme scheme = Appearance::instance().scheme();
    const QRectF whole(rect());
    // The ring runs along the fill's edge: while it shows, the fill stands
    // back from it, so that a fill of the ring's own colour keeps it seen.
    const bool ring = keyboardFocus_ && hasFocus();
    if (ring)
        style_.paintFill(painter, FocusRing::fillRect(whole), FocusRing::fillRadius(ZazorButtonStyle::cornerRadius),
                         scheme);
    else
        style_.paintFill(painter, whole, ZazorButtonStyle::cornerRadius, scheme);
    style_.paintLabel(painter, whole, text(), symbol_, scheme, font());
    if (ring) {
        // The ring keeps its full strength even while the fill and label are dimmed by a press.
        painter.setOpacity(1.0);
        FocusRing::paint(painter, whole, ZazorButtonStyle::cornerRadius);
    }
}

void ZazorButton::followPressedState()
{
    const qreal target = ZazorButtonStyle::opacity(true, isDown());
    const auto duration = Animations::duration(ZazorButtonStyle::pressAnimation);
    // Mouse moves and key repeats arrive in a stream; restarting for each would begin the easing
    // again and hold the change back.
    if (pressAnimation_->state() == QAbstractAnimation::Running
        && pressAnimation_->endValue().toReal() == target)
        return;
    pressAnimation_->stop();
    // With no duration, or nothing to change, the value is set directly.
    if (duration.count() == 0 || pressOpacity_ == target) {
        pressOpacity_ = target;
        update();
        return;
    }
    pressAnimation_->setDuration(int(duration.count()));
    // Starts from the opacity on screen, so a release halfway through a press turns back without a
    // jump.
    pressAnimation_->setStartValue(pressOpacity_);
    pressAnimation_->setEndValue(target);
    pressAnimation_->start();
}

void ZazorButton::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    followPressedState();
}

void ZazorButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The guarded pointer turns null if a slot run by the click deletes the button, after which no
    // member may be touched.
    QPointer<ZazorButton> alive(this);
    QPushButton::mouseReleaseEvent(event);
    // A click may close the window that holds the button.
    if (alive)
        followPressedState();
}

void ZazorButton::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    // Dragging off a held button and back changes isDown() with no press or release event.
    followPressedState();
}

void ZazorButton::keyPressEvent(QKeyEvent* event)
{
    QPushButton::keyPressEvent(event);
    followPressedState();
}

void ZazorButton::keyReleaseEvent(QKeyEvent* event)
{
    QPointer<ZazorButton> alive(this);
    QPushButton::keyReleaseEvent(event);
    if (alive)
        followPressedState();
}

void ZazorButton::focusInEvent(QFocusEvent* event)
{
    // A click or a return to the window is neither reason, so it clears the flag and the ring
    // stays away.
    keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QPushButton::focusInEvent(event);
}

void ZazorButton::focusOutEvent(QFocusEvent* event)
{
    keyboardFocus_ = false;
    QPushButton::focusOutEvent(event);
    // The base lets go of a held button when focus leaves, except to a popup, and no release event
    // need follow.
    followPressedState();
}

void ZazorButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}
