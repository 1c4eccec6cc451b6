#include "DozudOru/calls/TalkCallRoundButton.h"

#include "design-system/SymbolTable.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

TalkCallRoundButton::TalkCallRoundButton(const QString& objectName, QSize size, QWidget* parent)
    : QAbstractButton(parent), size_(size)
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(size);
    setFocusPolicy(Qt::StrongFocus);
}

void TalkCallRoundButton::setSymbol(const QString& symbol)
{
    if (symbol_ == symbol)
        return;
    symbol_ = symbol;
    update();
}

void TalkCallRoundButton::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    update();
}

void TalkCallRoundButton::setFill(const QColor& fill)
{
    fill_ = fill;
    update();
}

void TalkCallRoundButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? (isDown() ? 0.8 : 1.0) : 0.4);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor ink = Qt::white;
    if (!chevron_) {
        QColor fill = fill_;
        if (!fill.isValid()) {
            fill = QColor(255, 255, 255, highlighted_ ? 255 : 38);
            if (highlighted_)
                ink = Qt::black;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(area, area.height() / 2, area.height() / 2);
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 255, 255, 160), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(area, area.height() / 2, area.height() / 2);
    }
    const int glyph = chevron_ ? TypeScale::size(TypeScale::Style::caption) : TypeScale::size(TypeScale::Style::title2);
    const QRectF box(area.center().x() - glyph / 2.0, area.center().y() - glyph / 2.0, glyph, glyph);
    SymbolTable::paint(painter, box, symbol_, ink);
}
