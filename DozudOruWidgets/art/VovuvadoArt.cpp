/*
 * Paints the mascot's sprite at a given height, with a "z" mark while it sleeps. The constructor
 * takes the sprite from the bundled atlas and then fixes the widget's size. sizeHint and
 * paintEvent both get the width from spriteWidth, so the frame and the drawing agree.
 */
#include "DozudOruWidgets/art/VovuvadoArt.h"

#include "ZazorKit/figures/VovuvadoFigure.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/AccessibleSilence.h"

#include <QtGui/QPainter>

VovuvadoArt::VovuvadoArt(double size, bool sleeping, QWidget* parent) : QWidget(parent), size_(size), sleeping_(sleeping)
{
    if (const WorldAtlas* atlas = WorldAtlas::bundled())
        sprite_ = atlas->image(QStringLiteral("vovuvado/idle"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    AccessibleSilence::apply(this);
    // Comes after the sprite is loaded, because sizeHint derives the width from it.
    setFixedSize(sizeHint());
}

double VovuvadoArt::spriteWidth() const
{
    if (!sprite_.isNull() && sprite_.height() > 0)
        return size_ * sprite_.width() / sprite_.height();
    // Also keeps a sprite of zero height out of the division above.
    return size_ * VovuvadoFigure::designSize.width() / VovuvadoFigure::designSize.height();
}

QSize VovuvadoArt::sizeHint() const
{
    const double width = spriteWidth();
    // Room for the sleeping mark, which stands out to the right and above.
    const double extra = sleeping_ ? size_ * 0.35 : 0;
    // With a size of 100 and a 40 by 50 sprite the width is 80. Asleep, extra is 35, so the frame
    // is 115 by 121; awake it is 80 by 100.
    return QSize(int(std::ceil(width + extra)), int(std::ceil(size_ + extra * 0.6)));
}

void VovuvadoArt::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double width = spriteWidth();
    // The sprite stands on the bottom edge, so the spare height lies above it: 121 - 100 leaves 21
    // in that example.
    const double top = height() - size_;
    // Without the atlas or its sprite the sprite layer stays empty.
    if (!sprite_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRectF(0, top, width, size_), sprite_);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    if (!sleeping_)
        return;
    // A very small size would round to 0, so the font size stops at 1.
    QFont font = TypeScale::system(std::max(1, int(std::lround(size_ * 0.35))), QFont::Bold);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    // Top-trailing corner, moved 0.3 of the size right and 0.2 up.
    const QRectF mark(width - size_ * 0.35 + size_ * 0.3, top - size_ * 0.2, size_ * 0.4, size_ * 0.4);
    painter.drawText(mark, Qt::AlignCenter, QStringLiteral("z"));
}
