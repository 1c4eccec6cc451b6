/*
 * Paints a round button entirely by itself: none of QToolButton's own drawing runs, so the
 * disabled, pressed and focused looks are all made in the paint method. The setters store a value
 * and have the button drawn or sized anew, and painting reads the state from there.
 */
#include "DozudOru/root/layout/ToolbarIconButton.h"

#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>

ToolbarIconButton::ToolbarIconButton(const QString& symbol, QWidget* parent) : QToolButton(parent), symbol_(symbol)
{
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
}

void ToolbarIconButton::setDiameter(int diameter)
{
    diameter_ = diameter;
    setFixedSize(diameter, diameter);
}

void ToolbarIconButton::setTint(const DynamicColor& tint)
{
    tint_ = tint;
    update();
}

void ToolbarIconButton::setFillOpacity(double opacity)
{
    fillOpacity_ = opacity;
    update();
}

QSize ToolbarIconButton::sizeHint() const
{
    return QSize(diameter_, diameter_);
}

void ToolbarIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.45);
    else if (isDown())
        painter.setOpacity(0.85);
    // Reached with the keyboard, the disc draws itself further in, inside
    // the ring round its edge.
    const bool ring = FocusRing::shown(*this);
    // The half-pixel inset keeps the 1-wide line, which straddles its path, inside the widget.
    const QRectF disc = ring ? FocusRing::fillRect(QRectF(rect())) : QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = Theme::surface().current();
    // Scales the surface colour's own alpha, so a colour already half clear ends at a quarter with
    // opacity 0.5.
    fill.setAlphaF(fill.alphaF() * fillOpacity_);
    painter.setPen(QPen(Theme::border().current(), 1));
    painter.setBrush(fill);
    painter.drawEllipse(disc);
    // The glyph keeps its size whatever the disc: 9 from each edge at 32, 13 at 40.
    const QRectF glyph((width() - glyphSize) / 2.0, (height() - glyphSize) / 2.0, glyphSize, glyphSize);
    SymbolTable::paint(painter, glyph, symbol_, (tint_ ? *tint_ : Theme::text()).current());
    if (ring)
        FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
}
