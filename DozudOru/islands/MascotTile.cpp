/*
 * Paints a square tile with the mascot in its middle and, by its mark, sleeping letters or a bell
 * on top. overhang() is the shared measure: sizeHint() adds it to the square, and paintEvent()
 * moves the square by it, so the two must keep agreeing.
 */
#include "DozudOru/islands/MascotTile.h"

#include "DozudOru/world/MascotSprite.h"
#include "design-system/ui/AccessibleSilence.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

namespace mascot_tile {

// The sleeping marks sit this far right of and above the square's top
// trailing corner.
constexpr int marksRight = 6;
constexpr int marksUp = 4;

} // namespace mascot_tile

MascotTile::MascotTile(int side, qreal radius, QSizeF mascot, Mark mark, QWidget* parent)
    : QWidget(parent), side_(side), radius_(radius), mascot_(mascot), mark_(mark)
{
    // The size depends on side_ and mark_, which the initialiser list has set by now.
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    AccessibleSilence::apply(this);
}

QColor MascotTile::fill()
{
    return QColor::fromRgbF(0.16f, 0.18f, 0.35f);
}

QMargins MascotTile::overhang() const
{
    if (mark_ != Mark::sleeping)
        return {};
    return QMargins(0, mascot_tile::marksUp, mascot_tile::marksRight, 0);
}

QSize MascotTile::sizeHint() const
{
    // A sleeping tile of side 80 becomes 86 by 84; with the other marks it stays 80 by 80.
    return QRect(0, 0, side_, side_).marginsAdded(overhang()).size();
}

void MascotTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QMargins extra = overhang();
    const QRectF tile(extra.left(), extra.top(), side_, side_);
    painter.fillPath(ContinuousRoundedRect::path(tile, radius_), fill());
    // Centres the mascot: one of 48 by 44 on a side of 80 starts 16 from the left and 18 from the
    // top of the square.
    MascotSprite::paintIdle(painter, QRectF(tile.center() - QPointF(mascot_.width() / 2, mascot_.height() / 2), mascot_));
    if (mark_ == Mark::sleeping) {
        QFont font = TypeScale::font(TypeScale::Style::caption, QFont::Bold);
        painter.setFont(font);
        QColor white(Qt::white);
        white.setAlphaF(0.8f);
        painter.setPen(white);
        const QFontMetricsF metrics(font);
        const QString marks = QStringLiteral("z z");
        const qreal width = metrics.horizontalAdvance(marks);
        // Ends at the widget's right edge and starts at its top, so the overhang is just what
        // keeps the letters from being cut off.
        const QRectF box(tile.right() + mascot_tile::marksRight - width, tile.top() - mascot_tile::marksUp, width,
                         metrics.height());
        painter.drawText(box, Qt::AlignCenter, marks);
    } else if (mark_ == Mark::bell) {
        const int glyph = TypeScale::size(TypeScale::Style::caption) + 2;
        // The offset is given for a side of 80 and scales with the tile: 26 right and up there, 13
        // on a side of 40.
        const QPointF centre = tile.center() + QPointF(26, -26) * (side_ / 80.0);
        SymbolTable::paint(painter, QRectF(centre - QPointF(glyph / 2.0, glyph / 2.0), QSizeF(glyph, glyph)),
                           u"bell.fill", Theme::accent().current());
    }
}
