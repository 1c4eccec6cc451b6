#include "DozudOru/talk/TalkContactAvatar.h"

#include "DozudOru/world/PixelAvatarView.h"
#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/figures/AvatarFigure.h"
#include "ZazorWorld/character/PixelCharacter.h"
#include "design-system/Theme.h"

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>

#include <cmath>

namespace talk_contact_avatar {

QPainterPath circle(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

// Long lists paint their rows' portraits at every scroll step: each
// person's portrait is composed once for its size, screen density and fill.
const QPixmap& portrait(const PixelCharacter& sheet, const AvatarTraits& figure, QSize size, qreal ratio,
                       const QColor& fill)
{
    static QHash<QString, QPixmap> made;
    const AvatarTraits normal = Avatar::normalized(figure);
    const QString key = PixelAvatarView::words(PixelAvatarView::Subject(normal)) + u'@'
        + QString::number(size.width()) + u'x' + QString::number(size.height()) + u'x' + QString::number(ratio)
        + u'#' + QString::number(fill.rgba(), 16);
    auto it = made.constFind(key);
    if (it != made.constEnd())
        return *it;
    if (made.size() >= 256)
        made.clear();
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(QPointF(0, 0), QSizeF(size));
    painter.fillPath(circle(whole), fill);
    painter.setClipPath(circle(whole));
    // Every sprite pixel stays a sharp square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(whole, sheet.image(normal, PixelAvatarView::stillT, false, true));
    painter.end();
    return *made.insert(key, pixmap);
}

}  // namespace talk_contact_avatar

namespace TalkContactAvatar {

AvatarTraits figureOf(const std::optional<Components::Schemas::TalkPerson>& person)
{
    if (!person || !person->avatar)
        return Avatar::standard();
    // The wire's look record and the figure's traits share their keys. The
    // record's version is not the figure's: any number (2.5 too) draws
    // version 1, rather than failing the figure's whole-number check.
    try {
        QJsonObject look = person->avatar->toJson().toObject();
        look.insert(QStringLiteral("v"), 1);
        return AvatarTraits::fromJson(look);
    } catch (const std::exception&) {
        return Avatar::standard();
    }
}

void paint(QPainter& painter, const QRectF& rect, const std::optional<Components::Schemas::TalkPerson>& person)
{
    if (const PixelCharacter* sheet = PixelCharacter::bundled()) {
        const QSize size(int(std::ceil(rect.width())), int(std::ceil(rect.height())));
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        if (!size.isEmpty())
            painter.drawPixmap(rect.topLeft(), talk_contact_avatar::portrait(*sheet, figureOf(person), size, ratio,
                                                                             Theme::surface2().current()));
        return;
    }
    // Without a pixel sheet the drawn avatar stands in.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath circle = talk_contact_avatar::circle(rect);
    painter.fillPath(circle, Theme::surface2().current());
    painter.setClipPath(circle);
    // The figure is taller than wide: its head and shoulders fill the circle.
    const QSizeF design = AvatarFigure::designSize;
    const double scale = rect.width() / (design.width() * 0.8);
    const QSizeF drawn(design.width() * scale, design.height() * scale);
    painter.translate(rect.center().x() - drawn.width() / 2, rect.top() - drawn.height() * 0.04);
    AvatarFigure(figureOf(person)).paint(painter, drawn);
    painter.restore();
}

QIcon icon(const std::optional<Components::Schemas::TalkPerson>& person, int size)
{
    const qreal ratio = std::max<qreal>(1.0, qApp ? qApp->devicePixelRatio() : 1.0);
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, QRectF(0, 0, size, size), person);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace TalkContactAvatar
