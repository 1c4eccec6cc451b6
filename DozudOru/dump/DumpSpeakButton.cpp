/*
 * Paints a round button of fixed size whose colour follows the press and hover state, with a ring
 * added on focus; clicks come from QAbstractButton.
 */
#include "DozudOru/dump/DumpSpeakButton.h"

#include "design-system/FocusRing.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>

DumpSpeakButton::DumpSpeakButton(QWidget* parent) : QAbstractButton(parent)
{
    setFixedSize(96, 96);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    PaintedFill::declare(this, Theme::primary());
}

void DumpSpeakButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = Theme::primary().current();
    // Pressed is tested before hovered, because a pressed button is usually under the mouse too
    // and must look darker, not lighter.
    if (isDown())
        fill = fill.darker(115);
    else if (underMouse())
        fill = fill.lighter(108);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The disc is of the ring's colour: it draws in while the ring shows.
    const QRectF disc = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.drawEllipse(hasFocus() ? FocusRing::fillRect(disc) : disc);
    if (hasFocus())
        FocusRing::paint(painter, disc, disc.height() / 2);
    // The 40-point glyph is centred in the 96-point button, so it starts at (96 - 40) / 2 = 28 on
    // both axes.
    const int glyph = 40;
    const QIcon mic = SymbolTable::icon(u"mic.fill", Theme::primaryForeground());
    mic.paint(&painter, QRect((width() - glyph) / 2, (height() - glyph) / 2, glyph, glyph));
}
