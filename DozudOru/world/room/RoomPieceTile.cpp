/*
 * Stacks a PiecePreview over an elided name in a tile of fixed size and paints the face behind
 * them. The raw value of the kind forms both the object name and the localisation key used by
 * name(), so changing one changes both. paintEvent draws only the face and the focus ring, since
 * the child widgets paint themselves on top.
 */
#include "DozudOru/world/room/RoomPieceTile.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/world/room/PiecePreview.h"
#include "design-system/FocusRing.h"
#include "design-system/ui/ElidedLabel.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace room_piece_tile {

// A 78-point column (a 48-point drawing over the name) with 6 of margin.
constexpr int column = 78;
constexpr int drawing = 48;
constexpr int margin = 6;
constexpr double radius = 14;

}  // namespace room_piece_tile

RoomPieceTile::RoomPieceTile(RoomKit::PieceKind kind, const WorldPainter::Palette& paint, QWidget* parent)
    : QAbstractButton(parent), kind_(kind)
{
    using namespace room_piece_tile;
    setObjectName(QStringLiteral("roomEditor.piece.") + toRaw(kind));
    const QString text = name(kind);
    setAccessibleName(text);
    setToolTip(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    PaintedFill::declare(this, Theme::surface());
    auto* stack = new QVBoxLayout(this);
    // With 6 on either side of the 78 column the tile comes out 90 wide.
    stack->setContentsMargins(margin, margin, margin, margin);
    stack->setSpacing(int(Theme::Space::xs));
    preview_ = new PiecePreview(kind, paint, this);
    preview_->setFixedSize(column, drawing);
    stack->addWidget(preview_);
    auto* label = new ElidedLabel(text, this);
    ThemedText::apply(label, TypeScale::Style::caption2, Theme::text());
    label->setAlignment(Qt::AlignHCenter);
    label->setFixedWidth(column);
    // The name covers part of the button, so it must let hover and presses through.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString RoomPieceTile::name(RoomKit::PieceKind kind)
{
    return L10n::string(QStringLiteral("room.piece.") + toRaw(kind));
}

void RoomPieceTile::setPaint(const WorldPainter::Palette& paint)
{
    preview_->setPaint(paint);
}

void RoomPieceTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Dims the face and the focus ring only; the drawing and the name have their own painters.
    if (isDown())
        painter.setOpacity(0.8);
    // A pen 1 wide is centred on its path, so the half-point inset keeps the whole border inside
    // the widget: the stroke along an edge at 0.5 covers 0 to 1.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = room_piece_tile::radius;
    painter.setPen(QPen(Theme::border().current(), 1));
    painter.setBrush(Theme::surface().current());
    painter.drawRoundedRect(face, radius, radius);
    // The ring follows the full rectangle, half a point outside the face, so its radius grows by
    // the same half, from 14 to 14.5.
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), radius + 0.5);
}
