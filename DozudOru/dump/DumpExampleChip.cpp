/*
 * Gives a label the look of a chip: the constructor sets font, colour and the margins that keep
 * the text off the outline, and paintEvent() draws the outline beneath the label's own text.
 */
#include "DozudOru/dump/DumpExampleChip.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>

DumpExampleChip::DumpExampleChip(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    ThemedText::apply(this, TypeScale::Style::footnote, Theme::textMuted());
    // 10 points beside the text, 6 above and below.
    setContentsMargins(int(Theme::Space::s) + 2, int(Theme::Space::xs) + 2, int(Theme::Space::s) + 2,
                       int(Theme::Space::xs) + 2);
    setAlignment(Qt::AlignCenter);
}

void DumpExampleChip::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::border().current(), 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel inwards, the 1-wide pen stays inside the widget instead of being cut at its
    // edges.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(frame, frame.height() / 2, frame.height() / 2);
    // The label opens its own painter on this widget, and two cannot be active at once.
    painter.end();
    QLabel::paintEvent(event);
}
