#include "DozudOru/talk/composer/TalkRecordLockChip.h"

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
    setFixedSize(side + 2 * padding, 2 * side + spacing + 2 * padding);
}

int TalkRecordLockChip::symbolSide() const
{
    return TypeScale::size(TypeScale::Style::caption);
}

void TalkRecordLockChip::placeOver(QWidget* button)
{
    QWidget* window = button->window();
    if (parentWidget() != window) {
        const bool shown = isVisibleTo(parentWidget());
        setParent(window);
        setVisible(shown);
    }
    const QPoint corner = button->mapTo(window, QPoint(button->width(), 0));
    move(corner.x() - width(), corner.y() - lift);
    raise();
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
