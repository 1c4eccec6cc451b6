/*
 * Paints a tool button by copying a kept pixmap, first gathering what the style reads into a
 * record and running the style again only when that record, the size, the pixel ratio or the ink
 * differs.
 */
#include "design-system/ui/CachedToolButton.h"

#include "design-system/Appearance.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionToolButton>

void CachedToolButton::paintEvent(QPaintEvent*)
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    Face face{option.text,
              option.icon.cacheKey(),
              option.palette.cacheKey(),
              option.font,
              int(option.state),
              int(option.features),
              int(option.subControls),
              int(option.activeSubControls),
              int(option.toolButtonStyle),
              int(option.arrowType),
              int(option.direction),
              option.iconSize,
              int(Appearance::instance().scheme())};
    // The picture compares a number, not the record, so each difference has to yield a new one:
    // were the key to stay at 4 when a hover begins, the face without the hover would be copied
    // again.
    if (!(face == face_)) {
        face_ = std::move(face);
        ++faceKey_;
    }
    const QColor ink = option.palette.color(QPalette::ButtonText);
    const QPixmap& picture = picture_.picture(size(), devicePixelRatioF(), ink, faceKey_, [&](QPainter& into) {
        // As the button's own painter starts.
        into.setPen(palette().color(foregroundRole()));
        into.setBrush(palette().brush(backgroundRole()));
        into.setFont(font());
        into.setLayoutDirection(layoutDirection());
        into.setRenderHint(QPainter::Antialiasing, false);
        style()->drawComplexControl(QStyle::CC_ToolButton, &option, &into, this);
    });
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}
