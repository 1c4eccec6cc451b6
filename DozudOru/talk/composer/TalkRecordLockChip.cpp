/*
 * Paints a lock above an upward arrow on a capsule and leaves the placing over a button to
 * floatOver. The fixed size and the painting both build on symbolSide, so a change to the padding,
 * the spacing or the order of the symbols has to be made in both.
 */
#include "DozudOru/talk/composer/TalkRecordLockChip.h"

#include "DozudOru/talk/composer/FloatOver.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

TalkRecordLockChip::TalkRecordLockChip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("talk.recordLockHint"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int side = symbolSide();
    // Two symbols stacked with one gap between them: a symbol side of 12 gives a chip 28 wide and
    // 44 high.
    setFixedSize(side + 2 * padding, 2 * side + spacing + 2 * padding);
}

int TalkRecordLockChip::symbolSide() const
{
    return TypeScale::size(TypeScale::Style::caption);
}

void TalkRecordLockChip::placeOver(QWidget* button)
{
    floatOver(this, button, lift);
}

void TalkRecordLockChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(rect()), width() / 2.0, width() / 2.0);
    painter.fillPath(capsule, Theme::surface().current());
    const int side = symbolSide();
    const QColor ink = Theme::text().current();
    SymbolTable::paint(painter, QRectF(padding, padding, side, side), u"lock", ink);
    SymbolTable::paint(painter, QRectF(padding, padding + side + spacing, side, side), u"arrow.up", ink);
}
