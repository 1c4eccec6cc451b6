#include "DozudOru/islands/MascotTile.h"

#include "ZazorKit/figures/VovuvadoFigure.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

MascotTile::MascotTile(int side, qreal radius, Mark mark, QWidget* parent)
    : QWidget(parent), side_(side), radius_(radius), mark_(mark)
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor MascotTile::fill()
{
    return QColor::fromRgbF(0.16f, 0.18f, 0.35f);
}

void MascotTile::paintMascot(QPainter& painter, const QRectF& tile) const
{
    // The mascot stands in the tile's middle at its own proportions, with a
    // margin of a tenth of the tile around it.
    const QSizeF design = VovuvadoFigure::designSize;
    const QSizeF room = tile.size() * 0.8;
    const QSizeF size = design.scaled(room, Qt::KeepAspectRatio);
    painter.save();
    painter.translate(tile.center() - QPointF(size.width() / 2, size.height() / 2));
    VovuvadoFigure(mark_ == Mark::bell).paint(painter, size);
    painter.restore();
}

QSize MascotTile::sizeHint() const
{
    return QSize(side_, side_);
}

void MascotTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile(0, 0, side_, side_);
    painter.fillPath(ContinuousRoundedRect::path(tile, radius_), fill());
    paintMascot(painter, tile);
    if (mark_ == Mark::sleeping) {
        QFont font = TypeScale::font(TypeScale::Style::caption, QFont::Bold);
        painter.setFont(font);
        QColor white(Qt::white);
        white.setAlphaF(0.8f);
        painter.setPen(white);
        const QFontMetricsF metrics(font);
        const QString marks = QStringLiteral("z z");
        const qreal width = metrics.horizontalAdvance(marks);
        // At the top trailing corner, inside the tile's frame.
        const QRectF box(tile.right() - width - 4, 2, width, metrics.height());
        painter.drawText(box, Qt::AlignCenter, marks);
    } else if (mark_ == Mark::bell) {
        const int glyph = TypeScale::size(TypeScale::Style::caption) + 2;
        const QPointF centre = tile.center() + QPointF(26, -26) * (side_ / 80.0);
        SymbolTable::paint(painter, QRectF(centre - QPointF(glyph / 2.0, glyph / 2.0), QSizeF(glyph, glyph)),
                           u"bell.fill", Theme::accent().current());
    }
}
