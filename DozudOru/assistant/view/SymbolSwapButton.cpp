/*
 * Plays the symbol swap on one linear clock that counts milliseconds. start() keeps the old icon
 * and sets the clock going, frame() turns the elapsed time into a choice of icon, a scale and an
 * opacity, and paintEvent() draws that. The button's own icon is the new one from the outset, so
 * once the clock stops the resting picture needs no further change.
 */
#include "DozudOru/assistant/view/SymbolSwapButton.h"

#include "DozudOru/root/motion/Motion.h"
#include "design-system/Theme.h"
#include "design-system/ui/SpringMotion.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionToolButton>
#include <QtWidgets/QStylePainter>

#include <algorithm>

namespace symbol_swap_button {

// The old symbol leaves quickly; the new one comes in on a spring, which
// overshoots a little when it bounces and settles smoothly otherwise.
constexpr double leaveMs = 120;
constexpr SpringMotion bounceSpring{0.35, 0.55};
constexpr SpringMotion plainSpring{0.25, 1.0};
// The old symbol shrinks to this scale and the new one grows from it, so the sizes meet where one
// takes over from the other.
constexpr double smallest = 0.4;

const SpringMotion& spring(bool bounce)
{
    return bounce ? bounceSpring : plainSpring;
}

int padding()
{
    return int(Theme::Space::xs);
}

int gap()
{
    return int(Theme::Space::s);
}

}  // namespace symbol_swap_button

SymbolSwapButton::SymbolSwapButton(QWidget* parent) : QToolButton(parent)
{
    swap_.setStartValue(0.0);
    connect(&swap_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Emitted only when the clock runs out, not when stop() cuts it short, which is why start()
    // clears old_ itself.
    connect(&swap_, &QVariantAnimation::finished, this, [this] {
        old_ = QIcon();
        update();
    });
}

bool SymbolSwapButton::onScreen() const
{
    // A button made into a shown window is not visible yet while its layout
    // has still to show it: it counts as on screen unless it or a parent
    // was hidden on purpose.
    if (!window()->isVisible())
        return false;
    // A child that was never shown also reports isHidden(), so the attribute is what tells a
    // deliberate hide from a layout that has yet to show it.
    for (const QWidget* widget = this; widget && !widget->isWindow(); widget = widget->parentWidget())
        if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    return true;
}

void SymbolSwapButton::setSymbol(const QIcon& icon, bool animate, bool bounce)
{
    // Taken before setIcon() overwrites it. It is null for the first symbol, which therefore
    // appears without motion.
    const QIcon before = this->icon();
    setIcon(icon);
    if (animate && !before.isNull())
        start(before, bounce);
}

// The new icon must already be set here, as only the old one is passed in.
void SymbolSwapButton::replaceFrom(const QIcon& before, bool bounce)
{
    start(before, bounce);
}

void SymbolSwapButton::start(const QIcon& before, bool bounce)
{
    using namespace symbol_swap_button;
    // A swap under way is dropped, not finished: the next one begins with its own old symbol at
    // full size.
    swap_.stop();
    old_ = QIcon();
    if (!onScreen() || Motion::reduceMotion()) {
        update();
        return;
    }
    old_ = before;
    bounce_ = bounce;
    // End value and duration are the same number, so the animation's current value is the elapsed
    // time in ms. If the spring settles in 400 ms, the value runs from 0 to 520 over 520 ms.
    const double total = leaveMs + double(spring(bounce).settle().count());
    swap_.setEndValue(total);
    swap_.setDuration(int(total));
    swap_.start();
}

// At 60 ms the old symbol is half gone: scale 0.7, opacity 0.5. From 120 ms on the new one follows
// the spring; where that overshoots to 1.1 the scale is 1.06, while the opacity stays at 1.
SymbolSwapButton::Frame SymbolSwapButton::frame(double elapsed) const
{
    using namespace symbol_swap_button;
    if (elapsed < leaveMs) {
        const double gone = elapsed / leaveMs;
        return {true, 1 - (1 - smallest) * gone, 1 - gone};
    }
    const double grown = spring(bounce_).at((elapsed - leaveMs) / 1000.0);
    return {false, smallest + (1 - smallest) * grown, std::clamp(grown, 0.0, 1.0)};
}

// Uses the same padding and gap as paintEvent(); the two must change together, or the text is
// elided at its natural width.
QSize SymbolSwapButton::sizeHint() const
{
    using namespace symbol_swap_button;
    const QSize side = iconSize();
    int width = side.width();
    int height = side.height();
    if (!text().isEmpty()) {
        const QFontMetrics metrics(font());
        width += gap() + metrics.horizontalAdvance(text());
        height = std::max(height, metrics.height());
    }
    return {width + 2 * padding(), height + 2 * padding()};
}

void SymbolSwapButton::paintEvent(QPaintEvent*)
{
    using namespace symbol_swap_button;
    // The button's own face without its contents: its hover and press, not
    // its checked state, which the symbol itself shows.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.icon = QIcon();
    option.text.clear();
    if (!isDown())
        option.state &= ~(QStyle::State_On | QStyle::State_Sunken);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const QSize side = iconSize();
    const QRect inner = rect().adjusted(padding(), padding(), -padding(), -padding());
    const QFontMetrics metrics(font());
    // The symbol's foot stands on the text's baseline; alone it is centred.
    QRectF symbol(inner.left(), inner.center().y() - side.height() / 2.0 + 0.5, side.width(), side.height());
    if (!text().isEmpty()) {
        // With the centre at 14, an ascent of 12 and a descent of 4 the baseline is 19. The
        // maximum below keeps a tall symbol from rising above the padded area.
        const int baseline = inner.center().y() + (metrics.ascent() - metrics.descent()) / 2 + 1;
        symbol.moveBottom(std::max<double>(baseline, inner.top() + side.height()));
        const QRect words(int(symbol.right()) + gap(), inner.top(), inner.right() - int(symbol.right()) - gap(), inner.height());
        painter.setFont(font());
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(words, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine,
                         metrics.elidedText(text(), Qt::ElideRight, words.width()));
    } else {
        symbol.moveLeft(rect().center().x() - side.width() / 2.0 + 0.5);
    }

    Frame now{false, 1, 1};
    // With no old icon to show, the symbol is drawn at rest even while the clock runs.
    if (swapping() && !old_.isNull())
        now = frame(swap_.currentValue().toDouble());
    const QIcon& shown = now.old ? old_ : icon();
    const QPixmap picture = shown.pixmap(side, devicePixelRatioF(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(now.opacity);
    // Moving the origin to the symbol's centre makes it scale about its middle. The text is drawn
    // before this, so neither scale nor opacity touches it.
    painter.translate(symbol.center());
    painter.scale(now.scale, now.scale);
    painter.drawPixmap(QRectF(-side.width() / 2.0, -side.height() / 2.0, side.width(), side.height()), picture,
                       QRectF(picture.rect()));
}
