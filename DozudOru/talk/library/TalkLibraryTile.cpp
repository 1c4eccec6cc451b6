/*
 * Paints one grid cell from whatever the shared image cache holds at that moment. The tile keeps
 * no picture: each paint asks again under imageKey(), so one that arrived late shows at the next
 * repaint, with a symbol in its place until then. A single outline, chosen by round_, serves as
 * clip, background and highlight ring.
 */
#include "DozudOru/talk/library/TalkLibraryTile.h"

#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"
#include "DozudOru/talk/media/TalkFileCache.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

using Components::Schemas::AttachmentKind;

TalkLibraryTile::TalkLibraryTile(TalkLibraryRules::Entry entry, bool round, QWidget* parent)
    : QAbstractButton(parent), entry_(std::move(entry)), round_(round)
{
    setObjectName(QStringLiteral("talk.library.tile.") + entry_.id());
    setAccessibleName(entry_.file.name);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the tile when the pointer enters or leaves; the ring drawn from
    // underMouse() depends on it.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));
}

QString TalkLibraryTile::imageKey() const
{
    return TalkBubbleLayout::imageKey(entry_.file);
}

QSize TalkLibraryTile::sizeHint() const
{
    return {120, 120};
}

void TalkLibraryTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    if (round_)
        shape.addEllipse(box);
    else
        shape.addRect(box);
    painter.setClipPath(shape);
    painter.fillPath(shape, Theme::surface2().current());
    const std::optional<QImage> picture = TalkFileCache::image(imageKey());
    if (picture && !picture->isNull()) {
        // Fill the square and crop what overflows.
        const QSizeF scaled = QSizeF(picture->size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        // In a 120 × 120 tile the box is 119 wide around x = 60. A 400 × 200 picture scales to 238
        // × 119 and starts at x = -59, so the clip cuts 59.5 on either side.
        const QRectF target(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2,
                            scaled.width(), scaled.height());
        painter.drawImage(target, *picture);
    } else {
        const double side = std::min(box.width(), box.height()) / 4;
        SymbolTable::paint(painter, QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side),
                           entry_.file.kind == AttachmentKind::image ? u"photo" : u"video", Theme::textMuted().current());
    }
    if (entry_.file.kind == AttachmentKind::video && !round_) {
        const double mark = 18;
        SymbolTable::paint(painter, QRectF(box.right() - mark - 6, box.bottom() - mark - 6, mark, mark),
                           u"play.circle.fill", Qt::white);
    }
    if (hasFocus() || underMouse()) {
        // The clip is still set here, so only the inner half of the 2-pixel pen shows.
        painter.setPen(QPen(Theme::accent().current(), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }
}
