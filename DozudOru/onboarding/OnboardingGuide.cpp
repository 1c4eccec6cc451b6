/*
 * Paints the progress of the onboarding: a row of markers across the full width and, below it, a
 * sprite centred in a rounded square. setProgress() is the one way to move it on; it keeps the
 * screen reader's text and the picture in step, and paintEvent() works out the layout afresh from
 * the current width.
 */
#include "DozudOru/onboarding/OnboardingGuide.h"

#include "DozudOru/world/MascotSprite.h"
#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace onboarding_guide {

// The mascot's square: a deep night blue whatever the appearance.
const QColor mascotBackground = QColor::fromRgbF(0.16f, 0.18f, 0.35f);
constexpr QSizeF spriteSize(40, 37);

}  // namespace onboarding_guide

OnboardingGuide::OnboardingGuide(int index, int count, QWidget* parent) : QWidget(parent), index_(index), count_(count)
{
    setObjectName(QStringLiteral("onboarding.guide"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setProgress(index, count);
}

void OnboardingGuide::setProgress(int index, int count)
{
    index_ = index;
    count_ = count;
    setAccessibleName(progressText());
    update();
}

QString OnboardingGuide::progressText() const
{
    return QStringLiteral("%1 / %2").arg(std::min(index_ + 1, count_)).arg(count_);
}

QSize OnboardingGuide::sizeHint() const
{
    return {320, markerHeight + int(Theme::Space::m) + mascotSide};
}

void OnboardingGuide::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At least one even for a count of zero, so the division below is sound.
    const int n = markers();
    const qreal gap = Theme::Space::xs;
    // For example, 320 wide with five markers and a gap of 4 gives (320 - 16) / 5 = 60.8 each.
    const qreal width = (this->width() - gap * (n - 1)) / n;
    for (int i = 0; i < n; ++i) {
        QPainterPath marker;
        marker.addRoundedRect(QRectF(i * (width + gap), 0, width, markerHeight), 2, 2);
        painter.fillPath(marker, i <= index_ ? Theme::text().current() : Theme::border().current());
    }
    const QRectF square(0, markerHeight + Theme::Space::m, mascotSide, mascotSide);
    painter.fillPath(ContinuousRoundedRect::path(square, 18), onboarding_guide::mascotBackground);
    // Only the size matters here; moveCenter() then leaves 12 at each side and 13.5 above and
    // below.
    QRectF target(QPointF(), onboarding_guide::spriteSize);
    target.moveCenter(square.center());
    MascotSprite::paintIdle(painter, target);
}
