/*
 * Draws a weekday chip as a filled disc with centred text, taking its colours from the checked
 * state and adding a ring when it has the keyboard focus.
 */
#include "DozudOru/sheets/DayChip.h"

#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

DayChip::DayChip(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(diameter, diameter);
    setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
}

void DayChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? Theme::primary().current() : Theme::surface2().current());
    // A chosen day is filled with the ring's colour: the fill stands apart.
    const QRectF disc = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // With focus the disc shrinks to the ring's inner area, and the ring follows the chip's full
    // edge with a radius of half the height, 19 for a chip of 38.
    painter.drawEllipse(hasFocus() ? FocusRing::fillRect(disc) : disc);
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
    // The disc was drawn without a pen, so one must be set here or the text would not appear.
    painter.setPen(isChecked() ? Theme::primaryForeground().current() : Theme::text().current());
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}
