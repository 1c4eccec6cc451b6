#include "DozudOruWidgets/art/IslandArt.h"

#include "ZazorKit/world/IslandResolve.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "ZazorWorld/island/IslandComposer.h"
#include "design-system/ui/AccessibleSilence.h"

#include <QtGui/QPainter>

IslandArt::IslandArt(std::optional<WidgetSnapshot::Island> island, std::optional<QRect> crop, QWidget* parent)
    : QWidget(parent), picture_(image(island, crop))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    AccessibleSilence::apply(this);
}

std::optional<QImage> IslandArt::image(const std::optional<WidgetSnapshot::Island>& island,
                                       const std::optional<QRect>& crop)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    if (!atlas)
        return std::nullopt;
    IslandLook look;
    if (island) {
        look.theme = island->theme;
        look.house = island->house;
        look.left = island->left;
        look.right = island->right;
        look.seed = island->seed;
    }
    // Without an island the widget shows the default personal one; the
    // fixed identifier keeps its random choices the same on every render.
    const ResolvedIsland resolved = IslandResolve::resolve(
        QStringLiteral("widget"), island ? QStringLiteral("other") : QStringLiteral("personal"), look);
    const QByteArray pixels = IslandComposer::compose(*atlas, resolved, std::nullopt);
    QImage picture = WorldAtlas::qImage(pixels, atlas->island.w, atlas->island.h);
    if (picture.isNull())
        return std::nullopt;
    if (!crop)
        return picture;
    // A crop reaching past the picture keeps the part that overlaps it; one
    // wholly outside cannot be cut at all.
    const QRect overlap = crop->intersected(picture.rect());
    if (overlap.isEmpty())
        return picture;
    return picture.copy(overlap);
}

void IslandArt::paintEvent(QPaintEvent*)
{
    if (!picture_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), *picture_);
}
