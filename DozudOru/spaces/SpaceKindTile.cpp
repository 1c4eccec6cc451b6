/*
 * Paints a checkable button by hand from its checked, focus and hover states. Colours, fonts and
 * the visible name are looked up at each paint, so a repaint is enough to bring them up to date.
 * The accessible name is a stored copy, which changeEvent has to renew when the language changes.
 */
#include "DozudOru/spaces/SpaceKindTile.h"

#include "design-system/ContinuousRoundedRect.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

SpaceKindTile::SpaceKindTile(SpaceKindOption kind, QWidget* parent) : QAbstractButton(parent), kind_(kind)
{
    setObjectName(QStringLiteral("spaces.kind.") + toRaw(kind));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(minimumWidth, minimumHeight);
    // Columns share spare width, but the height stays at what sizeHint returns.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(kindName(kind_));
}

void SpaceKindTile::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setAccessibleName(kindName(kind_));
}

QSize SpaceKindTile::sizeHint() const
{
    const int symbolHeight = QFontMetrics(TypeScale::font(TypeScale::Style::title2)).height();
    const int nameHeight = QFontMetrics(TypeScale::font(TypeScale::Style::caption)).height();
    const int height = symbolHeight + nameHeight + int(Theme::Space::xs) + 2 * int(Theme::Space::s);
    // The minimum is a floor: larger fonts make the tile taller, so the picture and the name still
    // fit.
    return {minimumWidth, std::max(minimumHeight, height)};
}

void SpaceKindTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool chosen = isChecked();
    QColor background = chosen ? Theme::primary().current() : Theme::surface2().current();
    if (chosen)
        background.setAlphaF(0.15);
    const QPainterPath tile = ContinuousRoundedRect::path(QRectF(rect()), 14);
    painter.fillPath(tile, background);
    // Focus wins over hover, so a tile under the mouse never gets both outlines.
    if (hasFocus()) {
        FocusRing::paint(painter, QRectF(rect()), 14);
    } else if (underMouse()) {
        QColor edge = Theme::primary().current();
        edge.setAlphaF(0.25);
        painter.setPen(QPen(edge, 1.5));
        painter.drawPath(tile);
    }

    const QColor content = chosen ? Theme::primary().current() : Theme::text().current();
    const QFont symbolFont = TypeScale::font(TypeScale::Style::title2);
    // Shrinking goes one pixel at a time: from 12 the limit is int(9.6) = 9, so 11, 10 and 9 are
    // tried until the name fits. A font sized in points reports a pixel size of -1, and the loop
    // then leaves it alone.
    QFont nameFont = TypeScale::font(TypeScale::Style::caption);
    const int inner = width() - 2 * int(Theme::Space::xs);
    const QString label = kindName(kind_);
    // A long name shrinks to four fifths of its size before it is cut.
    for (int size = nameFont.pixelSize(), least = int(size * 0.8);
         size > least && QFontMetrics(nameFont).horizontalAdvance(label) > inner; --size)
        nameFont.setPixelSize(size - 1);
    const int symbolHeight = QFontMetrics(symbolFont).height();
    // Measured after the shrinking, so the centring below uses the final font.
    const int nameHeight = QFontMetrics(nameFont).height();
    // Centres picture, gap and name as one block: heights of 28 and 16 with a gap of 4 in a 60
    // high tile leave 12, so the block starts at 6.
    const int top = (height() - symbolHeight - nameHeight - int(Theme::Space::xs)) / 2;
    painter.setPen(content);
    painter.setFont(symbolFont);
    painter.drawText(QRect(0, top, width(), symbolHeight), Qt::AlignCenter, kindSymbol(kind_));
    painter.setFont(nameFont);
    const QFontMetrics metrics(nameFont);
    painter.drawText(QRect(int(Theme::Space::xs), top + symbolHeight + int(Theme::Space::xs), inner, nameHeight),
                     Qt::AlignCenter, metrics.elidedText(label, Qt::ElideRight, inner));
}
