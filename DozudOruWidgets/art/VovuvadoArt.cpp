#include "DozudOruWidgets/art/VovuvadoArt.h"

#include "ZazorKit/figures/VovuvadoFigure.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

VovuvadoArt::VovuvadoArt(double size, bool sleeping, QWidget* parent) : QWidget(parent), size_(size), sleeping_(sleeping)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
}

QSize VovuvadoArt::sizeHint() const
{
    const double width = size_ * VovuvadoFigure::designSize.width() / VovuvadoFigure::designSize.height();
    // Room for the sleeping mark, which stands out to the right and above.
    const double extra = sleeping_ ? size_ * 0.35 : 0;
    return QSize(int(std::ceil(width + extra)), int(std::ceil(size_ + extra * 0.6)));
}

void VovuvadoArt::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = size_ * VovuvadoFigure::designSize.width() / VovuvadoFigure::designSize.height();
    const double top = height() - size_;
    painter.save();
    painter.translate(0, top);
    VovuvadoFigure(false).paint(painter, QSizeF(width, size_));
    painter.restore();
    if (!sleeping_)
        return;
    QFont font = TypeScale::system(std::max(1, int(std::lround(size_ * 0.35))), QFont::Bold);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    // Top-trailing corner, moved 0.3 of the size right and 0.2 up.
    const QRectF mark(width - size_ * 0.35 + size_ * 0.3, top - size_ * 0.2, size_ * 0.4, size_ * 0.4);
    painter.drawText(mark, Qt::AlignCenter, QStringLiteral("z"));
}
