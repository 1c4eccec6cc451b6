/*
 * Draws a checkable text button as a capsule sized to its words. The checked state picks the fill
 * and the text colour, and keyboard focus shrinks the fill to make room for a ring. Clicking and
 * toggling come from QAbstractButton.
 */
#include "DozudOru/talk/composer/TalkAiToggle.h"

#include "design-system/ContinuousRoundedRect.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

TalkAiToggle::TalkAiToggle(const QString& objectName, QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(objectName);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Fixed in both directions, so a layout keeps the button at sizeHint() and the capsule does
    // not stretch.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
}

QSize TalkAiToggle::sizeHint() const
{
    // Words 80 wide give a hint of 80 + 2 * 10 = 100.
    return {fontMetrics().horizontalAdvance(text()) + 2 * padX, fontMetrics().height() + 2 * padY};
}

void TalkAiToggle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect());
    QColor fill = Theme::accent().current();
    if (!isChecked())
        fill.setAlphaF(offOpacity);
    // The accent fill is close to the dark appearance's ring: it stands apart.
    const QRectF face = hasFocus() ? FocusRing::fillRect(area) : area;
    // A radius of half the height rounds both ends fully.
    painter.fillPath(ContinuousRoundedRect::path(face, face.height() / 2), fill);
    if (hasFocus())
        FocusRing::paint(painter, area, area.height() / 2);
    painter.setPen(isChecked() ? Theme::primaryForeground().current() : Theme::accent().current());
    painter.drawText(rect(), Qt::AlignCenter, text());
}
