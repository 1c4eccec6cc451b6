/*
 * Paints a still island into a rounded frame from one of two sources: an image from IslandThumb,
 * kept between paints, or, when that is null, a sky, a sea and two ovals drawn directly. The image
 * is made on the first paint and again when the widget's size changes.
 */
#include "DozudOru/islands/IslandScene.h"

#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/world/IslandThumb.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "l10n/engine/L10n.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>

IslandScene::IslandScene(Space space, int height, qreal radius, QWidget* parent)
    : QWidget(parent), space_(std::move(space)), height_(height), radius_(radius)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize IslandScene::sizeHint() const
{
    return QSize(2 * height_, height_);
}

void IslandScene::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    // Set before either way of drawing, so both get the rounded corners.
    painter.setClipPath(ContinuousRoundedRect::path(frame, radius_));
    // A null image is asked for again at the next paint, so the drawn island gives way once
    // IslandThumb returns one.
    if (picture_.isNull() || pictureFor_ != size()) {
        pictureFor_ = size();
        picture_ = IslandThumb::still(space_, size(), QDateTime::currentDateTime(), WorldAtlas::bundled(),
                                      L10n::locale() == QLatin1String("kk"));
    }
    if (!picture_.isNull()) {
        // Hard pixel edges: the island's pixels stay blocks.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(frame, picture_);
        return;
    }
    // Without the world's art: a drawn island.
    painter.fillRect(frame, Theme::sky().current());
    // The sea fills the lower third; the island sits on it, a flat oval of
    // the island's tint on a sandy rim.
    const qreal horizon = frame.height() * 0.62;
    const QColor sea = Theme::sky().current().darker(125);
    painter.fillRect(QRectF(0, horizon, frame.width(), frame.height() - horizon), sea);
    // In a frame 200 by 100 the horizon is at 62, the width is min(110, 160) = 110, and the rim
    // spans 45 to 155 across and 46 to 80 down.
    const qreal width = qMin(frame.width() * 0.55, frame.height() * 1.6);
    const QRectF rim(frame.center().x() - width / 2, horizon - frame.height() * 0.16, width, frame.height() * 0.34);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE8, 0xD3, 0xA2));
    painter.drawEllipse(rim);
    painter.setBrush(IslandsKit::islandTint(space_));
    // In the same frame the tint spans 42 to 72 down, so 8 of the rim shows below it as sand.
    painter.drawEllipse(rim.adjusted(width * 0.06, -frame.height() * 0.04, -width * 0.06, -frame.height() * 0.08));
}
