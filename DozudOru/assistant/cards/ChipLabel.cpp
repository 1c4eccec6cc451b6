/*
 * Measures and paints one chip with the same font and padding, so the text fits the size the label
 * asks for.
 */
#include "DozudOru/assistant/cards/ChipLabel.h"

#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

namespace {

constexpr int across = int(Theme::Space::s);
constexpr int down = int(Theme::Space::xs);
constexpr qreal radius = 8;

QFont chipFont()
{
    return TypeScale::font(TypeScale::Style::caption, QFont::DemiBold);
}

}  // namespace

ChipLabel::ChipLabel(Chip chip, QWidget* parent) : QWidget(parent), chip_(std::move(chip))
{
    setObjectName(QStringLiteral("assistant.chip"));
    // The member is read here because the parameter has already been moved from.
    setAccessibleName(chip_.text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ChipLabel::sizeHint() const
{
    const QFontMetrics metrics(chipFont());
    // Text 40 wide and 15 high asks for 56 by 23, with padding on both sides.
    return {metrics.horizontalAdvance(chip_.text) + 2 * across, metrics.height() + 2 * down};
}

void ChipLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill is a copy, so the text keeps the tint's own opacity.
    QColor fill = chip_.tint;
    fill.setAlphaF(0.12);
    painter.fillPath(ContinuousRoundedRect::path(QRectF(rect()), radius), fill);
    painter.setFont(chipFont());
    painter.setPen(chip_.tint);
    painter.drawText(rect().adjusted(across, down, -across, -down), Qt::AlignLeft | Qt::AlignVCenter, chip_.text);
}
