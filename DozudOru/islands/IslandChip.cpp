#include "DozudOru/islands/IslandChip.h"

#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

namespace island_chip {

constexpr int minimumHeight = 26;

QFont font()
{
    return TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold);
}

} // namespace island_chip

IslandChip::IslandChip(const QString& title, bool picked, std::function<void()> action, QWidget* parent)
    : PressButton(std::move(action), parent), title_(title)
{
    setCheckable(true);
    setChecked(picked);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IslandChip::setTitle(const QString& title)
{
    title_ = title;
    setAccessibleName(title);
    updateGeometry();
    update();
}

QSize IslandChip::sizeHint() const
{
    const QFontMetrics metrics(island_chip::font());
    return QSize(metrics.horizontalAdvance(title_) + 2 * int(Theme::Space::m),
                 qMax(island_chip::minimumHeight, metrics.height() + int(Theme::Space::xs)));
}

void IslandChip::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush((isPicked() ? Theme::text() : Theme::surface2()).current());
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    painter.setFont(island_chip::font());
    painter.setPen((isPicked() ? Theme::background() : Theme::text()).current());
    const QRectF label = capsule.adjusted(Theme::Space::m, 0, -Theme::Space::m, 0);
    painter.drawText(label, Qt::AlignCenter,
                     QFontMetrics(painter.font()).elidedText(title_, Qt::ElideRight, int(label.width())));
    painter.end();
    PressButton::paintEvent(event);
}
