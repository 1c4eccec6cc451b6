/*
 * Dims a window with a translucent child laid over it and draws a sheet's shadow on the dimming.
 * Event filters drive it: the window's resizes and new children keep it covering and on top, while
 * changes to the sheet only ask for a repaint. Each paint finds the sheet's place anew through
 * sheetRect and takes the shadow as a picture from shadow_, which paintShadow fills.
 */
#include "design-system/ui/SheetScrim.h"

#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace sheet_scrim {

// A soft shadow drawn as rings of falling strength, without a graphics
// effect (which would render the window behind off-screen).
void paintShadow(QPainter& painter, const QRect& sheet, const QColor& ink)
{
    const int reach = SheetScrim::shadowReach;
    const QRectF cast = QRectF(sheet).translated(0, SheetScrim::shadowDrop);
    QPainterPath inside;
    inside.addRect(QRectF(sheet));
    for (int ring = reach; ring > 0; ring -= 2) {
        QColor colour = ink;
        // Strongest at the edge, fading out to nothing at the reach.
        const double strength = double(reach - ring + 2) / reach;
        // If the reach were 24, the outermost ring would have strength 2/24 and the innermost
        // 24/24, which gives a third of the ink's alpha. Each ring also covers the area of the
        // smaller ones, so the fills add up towards the sheet.
        colour.setAlphaF(ink.alphaF() * strength * strength / 3);
        QPainterPath ringPath;
        ringPath.addRoundedRect(cast.adjusted(-ring, -ring, ring, ring), Theme::Radius::card + ring,
                                Theme::Radius::card + ring);
        painter.fillPath(ringPath.subtracted(inside), colour);
    }
}

// Everything paintShadow may touch around `sheet`.
QRect shadowBounds(const QRect& sheet)
{
    const int reach = SheetScrim::shadowReach + 1;
    // The extra pixel leaves room for antialiased edges, and the union keeps the sheet itself
    // inside the bounds however far the shadow drops.
    return sheet.translated(0, SheetScrim::shadowDrop).adjusted(-reach, -reach, reach, reach).united(sheet);
}

} // namespace sheet_scrim

SheetScrim::SheetScrim(QWidget* window, QWidget* sheet) : QWidget(window), window_(window), sheet_(sheet)
{
    setObjectName(QStringLiteral("sheetScrim"));
    // The scrim covers the whole window, so without this it would take the mouse events meant for
    // what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(window->rect());
    window->installEventFilter(this);
    if (sheet)
        sheet->installEventFilter(this);
    raise();
    show();
}

DynamicColor SheetScrim::scrimColor()
{
    return DynamicColor(ZazorTokens::text().lightText(), ZazorTokens::background().darkText(), 0.4);
}

DynamicColor SheetScrim::shadowColor()
{
    return DynamicColor(ZazorTokens::text().lightText(), ZazorTokens::background().darkText(), 0.5);
}

QRect SheetScrim::sheetRect() const
{
    // The result is in the scrim's own coordinates; an empty one makes paintEvent leave out the
    // shadow.
    if (!sheet_ || !sheet_->isVisible())
        return {};
    if (!sheet_->isWindow())
        return QRect(sheet_->mapTo(window(), QPoint()), sheet_->size()).translated(-pos());
    return QRect(mapFromGlobal(sheet_->mapToGlobal(QPoint())), sheet_->size());
}

void SheetScrim::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), scrimColor().current());
    const QRect sheet = sheetRect();
    if (!sheet.isEmpty()) {
        // The shadow's shape follows the sheet's size only, wherever it stands.
        const QRect bounds = sheet_scrim::shadowBounds(sheet);
        const QColor ink = shadowColor().current();
        painter.drawPixmap(bounds.topLeft(), shadow_.picture(bounds.size(), devicePixelRatioF(), ink, [&](QPainter& into) {
            // The picture starts at its own origin while paintShadow works in scrim coordinates:
            // with bounds at (90, 70), this shift brings that corner to (0, 0).
            into.translate(-bounds.topLeft());
            sheet_scrim::paintShadow(into, sheet, ink);
        }));
    }
}

bool SheetScrim::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Resize) {
        setGeometry(window_->rect());
        raise();
    } else if (watched == window_ && event->type() == QEvent::ChildAdded) {
        // Stay above whatever the window shows meanwhile.
        raise();
    } else if (watched == sheet_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            update();
            break;
        default:
            break;
        }
    }
    // The base filter returns false, so the window and the sheet still receive the events seen
    // here.
    return QWidget::eventFilter(watched, event);
}
