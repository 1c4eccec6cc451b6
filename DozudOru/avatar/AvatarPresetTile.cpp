/*
 * Shows one ready-made avatar as a clickable tile, with a pixel or a classic figure as its only
 * laid-out child. The tile paints just the rounded surface and its border behind the figure; the
 * focus ring is a separate overlay. The look is fixed at construction, and the click is handled by
 * whoever connects to it.
 */
#include "DozudOru/avatar/AvatarPresetTile.h"

#include "DozudOru/world/AvatarFigureSwitch.h"
#include "DozudOru/world/PixelAvatarView.h"
#include "design-system/Theme.h"
#include "design-system/ui/FocusRingOverlay.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

namespace avatar_preset_tile {

constexpr int pixelPadding = 4;
constexpr QSize pixelFigure(36, 36);
constexpr QSize classicFigure(48, 64);

}  // namespace avatar_preset_tile

AvatarPresetTile::AvatarPresetTile(const AvatarTraits& preset, bool pixel, QWidget* parent)
    : QAbstractButton(parent), preset_(preset), pixel_(pixel)
{
    using namespace avatar_preset_tile;
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    const int pad = pixel ? pixelPadding : 0;
    layout->setContentsMargins(pad, pad, pad, pad);
    // The casts give both branches the common type that the conditional needs. The layout makes
    // the tile the figure's parent.
    QWidget* figure = pixel ? static_cast<QWidget*>(new PixelAvatarView(preset, false, true, false))
                            : static_cast<QWidget*>(new AvatarFigureSwitch(preset));
    figure->setFixedSize(pixel ? pixelFigure : classicFigure);
    // Mouse events pass through the figure, which covers most of the tile, and so reach the
    // button.
    figure->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(figure);
    // The figure reaches the tile's edge: the ring stands over it.
    FocusRingOverlay::attach(this, 12.5);
}

QSize AvatarPresetTile::sizeHint() const
{
    using namespace avatar_preset_tile;
    // The pixel tile is 36 + 2 * 4 = 44 on each side; the classic one is exactly its figure, 48 by
    // 64.
    return pixel_ ? pixelFigure + QSize(2 * pixelPadding, 2 * pixelPadding) : classicFigure;
}

void AvatarPresetTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, the 1 pixel border lies wholly inside the tile and on whole pixels instead
    // of being cut at the edge.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath tile;
    tile.addRoundedRect(shape, 12, 12);
    painter.fillPath(tile, Theme::surface().current());
    painter.setPen(QPen(Theme::border().current(), 1));
    painter.drawPath(tile);
}
