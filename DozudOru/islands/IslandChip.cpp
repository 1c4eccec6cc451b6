/*
 * Draws a capsule chip whose colours follow one number, look_, from 0 for plain to 1 for picked.
 * setChecked fires toggled, which sends the spring to its new end through springTo; each step of
 * the spring copies its value into look_ and repaints. chipScroll puts such chips in a sideways
 * strip.
 */
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/world/room/HorizontalStrip.h"

#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SpringValue.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>

namespace island_chip {

constexpr int minimumHeight = 26;
// A quick spring, damped enough to settle without overshooting.
constexpr SpringMotion spring{0.22, 0.85};

QColor mix(const QColor& from, const QColor& to, qreal at)
{
    // Each channel, alpha included, moves in a straight line: from 0.2 to 0.6 at 0.5 gives 0.4.
    const auto part = [at](float a, float b) { return a + (b - a) * float(at); };
    return QColor::fromRgbF(part(from.redF(), to.redF()), part(from.greenF(), to.greenF()),
                            part(from.blueF(), to.blueF()), part(from.alphaF(), to.alphaF()));
}

QFont font()
{
    return TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold);
}

} // namespace island_chip

IslandChip::IslandChip(const QString& title, bool picked, std::function<void()> action, QWidget* parent)
    : PressButton(std::move(action), parent), title_(title), spring_(new SpringValue(island_chip::spring, picked ? 1 : 0, this)),
      look_(picked ? 1 : 0)
{
    setRingShape(FocusRingOverlay::capsule);
    // Needed for isChecked and toggled to work. A click still changes nothing, since
    // nextCheckState is empty; only setChecked does.
    setCheckable(true);
    setChecked(picked);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(spring_, &SpringValue::moved, this, [this] {
        look_ = spring_->at();
        update();
    });
    // Connected after setChecked above, so a chip created as picked starts in that look instead of
    // springing to it.
    connect(this, &QAbstractButton::toggled, this, &IslandChip::springTo);
}

void IslandChip::springTo(bool picked)
{
    spring_->moveTo(picked ? 1 : 0, Animations::enabled() && !Motion::reduceMotion());
}

void IslandChip::setTitle(const QString& title)
{
    title_ = title;
    setAccessibleName(title);
    // The size policy is fixed to the hint, so a layout must ask again when the title's width
    // changes.
    updateGeometry();
    update();
}

QSize IslandChip::sizeHint() const
{
    const QFontMetricsF metrics(island_chip::font());
    // Two points more than the text, so that rounding never elides it.
    return QSize(qCeil(metrics.horizontalAdvance(title_)) + 2 + 2 * int(Theme::Space::m),
                 qMax(island_chip::minimumHeight, qCeil(metrics.height()) + int(Theme::Space::xs)));
}

void IslandChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(island_chip::mix(Theme::surface2().current(), Theme::text().current(), look_));
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    painter.setFont(island_chip::font());
    painter.setPen(island_chip::mix(Theme::text().current(), Theme::background().current(), look_));
    // A title 50.3 wide hints 51 + 2 plus both paddings; the capsule's inset takes 1 and the
    // paddings go, which leaves 52 for the text.
    const QRectF label = capsule.adjusted(Theme::Space::m, 0, -Theme::Space::m, 0);
    painter.drawText(label, Qt::AlignCenter,
                     QFontMetrics(painter.font()).elidedText(title_, Qt::ElideRight, int(label.width())));
}

HorizontalStrip* chipScroll(const QList<IslandChip*>& chips, int inset, QWidget* parent)
{
    // The chips start at the inset and scroll out to the area's edges.
    auto* scroll = new HorizontalStrip(int(Theme::Space::xs) + 2, QMargins(inset, 0, inset, 0), parent);
    for (IslandChip* chip : chips)
        scroll->addWidget(chip);
    return scroll;
}
