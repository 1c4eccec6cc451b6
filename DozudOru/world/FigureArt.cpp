#include "DozudOru/world/FigureArt.h"

#include "DozudOru/world/PixelAvatarView.h"
#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/figures/AvatarFigure.h"
#include "ZazorKit/figures/Pet.h"
#include "ZazorKit/figures/PetFigure.h"
#include "ZazorWorld/character/PixelCharacter.h"

#include <QtCore/QHash>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace figure_art {

qint64 at(std::optional<qint64> t)
{
    return t.value_or(PixelAvatarView::stillT);
}

qint64 pose(const PixelAvatarView::Subject& subject, qint64 t)
{
    const PixelCharacter* sheet = PixelCharacter::bundled();
    return sheet ? std::visit([&](const auto& s) { return sheet->pose(s, t, false); }, subject) : 0;
}

// A scene repaints its figures many times a second; each subject's frame
// of a pose is composed once.
const QImage& frame(const PixelAvatarView::Subject& subject, qint64 t)
{
    static QHash<QString, QImage> made;
    const QString key = PixelAvatarView::words(subject) + u'#' + QString::number(pose(subject, t));
    auto it = made.find(key);
    if (it != made.end())
        return *it;
    if (made.size() >= 1024)
        made.clear();
    QImage frame;
    if (const PixelCharacter* from = PixelCharacter::bundled())
        frame = std::visit([&](const auto& s) { return from->image(s, t, false, false); }, subject);
    return *made.insert(key, frame);
}

// A frame scaled to the device pixels it covers, with hard edges, kept for
// the frame and the size: a scene redraws the same figures many times a
// second at a few zoom levels, and a plain copy costs a fraction of a
// scaled one.
const QImage& scaled(const QImage& image, QSize size)
{
    static QHash<std::pair<qint64, quint64>, QImage> made;
    const std::pair<qint64, quint64> key{image.cacheKey(), (quint64(quint32(size.width())) << 32) | quint32(size.height())};
    auto it = made.find(key);
    if (it != made.end())
        return *it;
    if (made.size() >= 1024)
        made.clear();
    return *made.insert(key, image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void sprite(QPainter& painter, const PixelAvatarView::Subject& subject, QSizeF box, qint64 t)
{
    const QImage& image = frame(subject, t);
    if (image.isNull())
        return;
    const QRect target = PixelAvatarView::fitted(box.toSize(), 10.0 / 11.0);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QTransform transform = painter.transform();
    const QRectF device = transform.mapRect(QRectF(target));
    const QSize size = device.size().toSize();
    // Moved and scaled only, onto a plain device: drawn at its device size.
    if (transform.type() <= QTransform::TxScale && painter.device() && painter.device()->devicePixelRatioF() == 1
        && size.width() > 0 && size.height() > 0 && size.width() <= 1024 && size.height() <= 1024) {
        painter.resetTransform();
        painter.drawImage(device.topLeft().toPoint(), scaled(image, size));
    } else {
        painter.drawImage(target, image);
    }
    painter.restore();
}

} // namespace figure_art

namespace FigureArt {

void person(QPainter& painter, const AvatarTraits& avatar, QSizeF box, bool pixel, std::optional<Mood> mood,
            std::optional<PresenceMode> mode, std::optional<qint64> t)
{
    if (pixel)
        figure_art::sprite(painter, PixelAvatarView::Subject(Avatar::normalized(avatar)), box, figure_art::at(t));
    else
        AvatarFigure(avatar, mood, mode).paint(painter, box, t ? double(*t) / 1000 : 0, !t);
}

void pet(QPainter& painter, const std::optional<PetTraits>& pet, QSizeF box, bool pixel, std::optional<qint64> t)
{
    if (pixel)
        figure_art::sprite(painter, PixelAvatarView::Subject(Pet::normalized(pet)), box, figure_art::at(t));
    else
        PetFigure(pet, false).paint(painter, box);
}

qint64 pose(const AvatarTraits& avatar, std::optional<qint64> t)
{
    return figure_art::pose(PixelAvatarView::Subject(Avatar::normalized(avatar)), figure_art::at(t));
}

qint64 pose(const std::optional<PetTraits>& pet, std::optional<qint64> t)
{
    return figure_art::pose(PixelAvatarView::Subject(Pet::normalized(pet)), figure_art::at(t));
}

} // namespace FigureArt
