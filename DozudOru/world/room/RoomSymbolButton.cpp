/*
 * Paints a square symbol button in layers: a disc for one of the two looks, the focus ring, then
 * the glyph centred over both. Enabled state, press and focus are read from the base button at
 * paint time, so nothing here has to keep a copy of them.
 */
#include "DozudOru/world/room/RoomSymbolButton.h"

#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

RoomSymbolButton::RoomSymbolButton(const QString& objectName, const QString& symbol, Look look, int side,
                                   QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol), look_(look), side_(side)
{
    setObjectName(objectName);
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QColor RoomSymbolButton::glyphColor() const
{
    if (look_ == Look::disc)
        return Theme::primaryForeground().current();
    return isEnabled() ? Theme::text().current() : Theme::textMuted().withOpacity(0.5).current();
}

void RoomSymbolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before the first shape, so disc, ring and glyph fade together while pressed.
    if (isDown())
        painter.setOpacity(0.7);
    // Half a pixel off each edge keeps the smoothed rim inside the widget: a side of 32 leaves an
    // area 31 wide, still centred on 16.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The disc is of the ring's colour: it draws in while the ring shows.
    if (look_ == Look::disc) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::primary().current());
        painter.drawEllipse(hasFocus() ? FocusRing::fillRect(area) : area);
    }
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
    // The body style's glyph; the done mark reads heavier at one step up.
    const int glyph = TypeScale::size(look_ == Look::disc ? TypeScale::Style::headline : TypeScale::Style::body);
    const QRectF box(area.center().x() - glyph / 2.0, area.center().y() - glyph / 2.0, glyph, glyph);
    SymbolTable::paint(painter, box, symbol_, glyphColor());
}
