#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/islands/ScrollBleed.h"

#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>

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
    const QFontMetricsF metrics(island_chip::font());
    // Two points more than the text, so that rounding never elides it.
    return QSize(qCeil(metrics.horizontalAdvance(title_)) + 2 + 2 * int(Theme::Space::m),
                 qMax(island_chip::minimumHeight, qCeil(metrics.height()) + int(Theme::Space::xs)));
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

QScrollArea* chipScroll(const QList<IslandChip*>& chips, int inset, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs) + 2);
    for (IslandChip* chip : chips)
        layout->addWidget(chip);
    layout->addStretch(1);
    scroll->setWidget(row);
    // The chips start at the inset and scroll out to the area's edges.
    scrollBleed(scroll, inset);
    scroll->setFixedHeight(row->sizeHint().height());
    return scroll;
}
