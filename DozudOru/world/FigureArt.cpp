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

// A scene repaints its figures many times a second while anything moves;
// each subject's still frame is composed once.
const QImage& stillFrame(const PixelAvatarView::Subject& subject)
{
    static QHash<QString, QImage> made;
    const QString key = PixelAvatarView::words(subject);
    auto it = made.find(key);
    if (it != made.end())
        return *it;
    if (made.size() >= 256)
        made.clear();
    QImage frame;
    if (const PixelCharacter* from = PixelCharacter::bundled())
        frame = std::visit([&](const auto& s) { return from->image(s, PixelAvatarView::stillT, false, false); },
                           subject);
    return *made.insert(key, frame);
}

void sprite(QPainter& painter, const PixelAvatarView::Subject& subject, QSizeF box)
{
    const QImage& frame = stillFrame(subject);
    if (frame.isNull())
        return;
    const QRect target = PixelAvatarView::fitted(box.toSize(), 10.0 / 11.0);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, frame);
    painter.restore();
}

} // namespace figure_art

namespace FigureArt {

void person(QPainter& painter, const AvatarTraits& avatar, QSizeF box, bool pixel, std::optional<Mood> mood,
            std::optional<PresenceMode> mode)
{
    if (pixel)
        figure_art::sprite(painter, PixelAvatarView::Subject(Avatar::normalized(avatar)), box);
    else
        AvatarFigure(avatar, mood, mode).paint(painter, box);
}

void pet(QPainter& painter, const std::optional<PetTraits>& pet, QSizeF box, bool pixel)
{
    if (pixel)
        figure_art::sprite(painter, PixelAvatarView::Subject(Pet::normalized(pet)), box);
    else
        PetFigure(pet, false).paint(painter, box);
}

} // namespace FigureArt
