/*
 * Paints and measures a header's sections with one shared font, so the size asked for matches the
 * text drawn. The text comes from the model's display role; without a model nothing is drawn and a
 * section measures as empty text plus padding.
 */
#include "DozudOru/root/layout/WeekdayHeader.h"

#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

namespace weekday_header {

QFont font()
{
    return TypeScale::font(TypeScale::Style::caption, QFont::DemiBold);
}

}  // namespace weekday_header

WeekdayHeader::WeekdayHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionResizeMode(QHeaderView::Stretch);
    setSectionsClickable(false);
    setHighlightSections(false);
    // The heads stand on the picker's own background.
    setAutoFillBackground(false);
    // The sections are painted on the viewport, a widget of its own, so it too must not fill.
    viewport()->setAutoFillBackground(false);
}

void WeekdayHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!model())
        return;
    // The same painter goes on to the other sections, so font and pen are put back.
    painter->save();
    painter->setFont(weekday_header::font());
    painter->setPen(Theme::textMuted().current());
    painter->drawText(rect, Qt::AlignCenter, model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString());
    painter->restore();
}

QSize WeekdayHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QFontMetrics metrics(weekday_header::font());
    const QString text = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    return {metrics.horizontalAdvance(text) + int(Theme::Space::s), metrics.height() + int(Theme::Space::s)};
}
