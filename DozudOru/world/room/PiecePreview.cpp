/*
 * Paints one piece of furniture at the widget's full size through PiecePicture, taking neither the
 * mouse nor the focus.
 */
#include "DozudOru/world/room/PiecePreview.h"

#include "ZazorWorld/painter/PiecePicture.h"

#include <QtGui/QPainter>

PiecePreview::PiecePreview(RoomKit::PieceKind kind, WorldPainter::Palette paint, QWidget* parent)
    : QWidget(parent), kind_(kind), paint_(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void PiecePreview::setPaint(const WorldPainter::Palette& paint)
{
    // An equal palette is dropped here, so setting the same colours again costs no repaint.
    if (paint_ == paint)
        return;
    paint_ = paint;
    update();
}

void PiecePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PiecePicture::paint(painter, size(), kind_, paint_);
}
