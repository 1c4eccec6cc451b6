/*
 * Draws one choice of a filter as a button whose plate and text colour follow a spring between 0
 * and 1. The checked state sets the spring's target and the font weight, and each move of the
 * spring repaints. The title is fitted when painted: shownFont() shrinks it to the room in
 * labelRect(), then shownText() cuts what still does not fit.
 */
#include "DozudOru/islands/IslandSegment.h"

#include "DozudOru/root/motion/Motion.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SpringValue.h"

#include <QtCore/QtMath>

#include <cmath>
#include <QtGui/QPainter>

namespace island_segment {

constexpr int insetX = 4;
constexpr int insetY = 7;
constexpr qreal radius = 9;
// The least the title shrinks to before it is cut.
constexpr qreal leastScale = 0.7;
constexpr SpringMotion spring{0.28, 0.85};

// Linear in each channel, alpha included: 0 gives from, 1 gives to. Keep at within 0 to 1, as
// QColor::fromRgbF expects.
QColor mix(const QColor& from, const QColor& to, qreal at)
{
    const auto part = [at](float a, float b) { return a + (b - a) * float(at); };
    return QColor::fromRgbF(part(from.redF(), to.redF()), part(from.greenF(), to.greenF()),
                            part(from.blueF(), to.blueF()), part(from.alphaF(), to.alphaF()));
}

} // namespace island_segment

IslandSegment::IslandSegment(const QString& title, bool picked, std::function<void()> action, QWidget* parent)
    : PressButton(std::move(action), parent), title_(title),
      spring_(new SpringValue(island_segment::spring, picked ? 1 : 0, this))
{
    setRingShape([](const QRectF& bounds) { return FocusRingOverlay::Outline{bounds, island_segment::radius}; });
    setCheckable(true);
    setChecked(picked);
    setAccessibleName(title);
    connect(spring_, &SpringValue::moved, this, qOverload<>(&QWidget::update));
    // Connected after the first setChecked(), with the spring already at its end value, so a
    // segment built picked does not spring in. The font weight changes with the state, hence the
    // new size hint.
    connect(this, &QAbstractButton::toggled, this, [this](bool now) {
        spring_->moveTo(now ? 1 : 0, Animations::enabled() && !Motion::reduceMotion());
        updateGeometry();
        update();
    });
}

double IslandSegment::pickedLook() const
{
    return spring_->at();
}

void IslandSegment::setTitle(const QString& title)
{
    title_ = title;
    setAccessibleName(title);
    updateGeometry();
    update();
}

// Follows the checked state at once, not the spring. It hides QWidget::font(), which is not
// virtual, so a call through a QWidget still gets the widget's own font.
QFont IslandSegment::font() const
{
    return TypeScale::font(TypeScale::Style::footnote, isPicked() ? QFont::DemiBold : QFont::Normal);
}

QRectF IslandSegment::labelRect() const
{
    return QRectF(rect()).adjusted(island_segment::insetX, island_segment::insetY, -island_segment::insetX,
                                   -island_segment::insetY);
}

QFont IslandSegment::shownFont() const
{
    QFont shown = font();
    // The type scale sets sizes in pixels or in points: either shrinks.
    const bool pixels = shown.pointSizeF() <= 0;
    const qreal full = pixels ? shown.pixelSize() : shown.pointSizeF();
    const qreal least = full * island_segment::leastScale;
    const auto resize = [&](qreal size) {
        if (pixels)
            shown.setPixelSize(std::max(1, int(std::floor(size))));
        else
            shown.setPointSizeF(size);
    };
    // With a font of 13 pixels the least is 9.1: 13, 12, 11 and 10 are tried, and if none fits,
    // 9.1 is rounded up to 10 and the title is left to be elided.
    const qreal room = labelRect().width();
    // Half a step at a time, down to the least size.
    for (qreal size = full; size >= least - 1e-6; size -= pixels ? 1 : 0.5) {
        resize(size);
        if (QFontMetricsF(shown).horizontalAdvance(title_) <= room)
            return shown;
    }
    resize(std::ceil(least));
    return shown;
}

QString IslandSegment::shownText() const
{
    return QFontMetrics(shownFont()).elidedText(title_, Qt::ElideRight, int(labelRect().width()));
}

QSize IslandSegment::sizeHint() const
{
    // Measured in the full font, not shownFont(), so that the hint does not depend on the present
    // width. A text 40.3 wide asks for 41 + 1 + 8 = 50.
    const QFontMetricsF metrics(font());
    // A point more than the text, so that rounding never shrinks it.
    return QSize(qCeil(metrics.horizontalAdvance(title_)) + 1 + 2 * island_segment::insetX,
                 qCeil(metrics.height()) + 2 * island_segment::insetY);
}

QSize IslandSegment::minimumSizeHint() const
{
    // Only the insets wide, so a layout may squeeze the segment until the title shrinks.
    return QSize(2 * island_segment::insetX, sizeHint().height());
}

void IslandSegment::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The spring's value may pass its ends, while the alpha and mix() need 0 to 1.
    const double look = std::clamp(pickedLook(), 0.0, 1.0);
    if (look > 0) {
        QColor plate = Theme::text().current();
        plate.setAlphaF(plate.alphaF() * look);
        painter.setPen(Qt::NoPen);
        painter.setBrush(plate);
        painter.drawPath(ContinuousRoundedRect::path(QRectF(rect()), island_segment::radius));
    }
    painter.setFont(shownFont());
    // The title moves towards the background colour as the plate, in the text colour, fills in
    // beneath it; otherwise it would vanish into the plate.
    painter.setPen(island_segment::mix(Theme::text().current(), Theme::background().current(), look));
    painter.drawText(labelRect(), Qt::AlignCenter, shownText());
}
