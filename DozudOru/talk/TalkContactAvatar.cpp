#include "DozudOru/talk/TalkContactAvatar.h"

#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/figures/AvatarFigure.h"
#include "design-system/Theme.h"

#include <QtCore/QJsonObject>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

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
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(rect);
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
