/*
 * Paints a rounded label button in the colours its owner sets. sizeHint and paintEvent must reckon
 * alike: both give the symbol a square as high as the font plus a gap of 4, so a change to one
 * needs the other.
 */
#include "DozudOru/world/interior/ScenePill.h"

#include "design-system/DynamicColor.h"
#include "design-system/FocusRing.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"

#include <QtGui/QPainter>

ScenePill::ScenePill(const QString& text, QFont font, QSize padding, double radius, QWidget* parent)
    : QAbstractButton(parent), font_(std::move(font)), padding_(padding), radius_(radius)
{
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    // A mouse click does not take the focus, so clicking alone does not bring up the ring.
    setFocusPolicy(Qt::TabFocus);
}

void ScenePill::setColors(const QColor& fill, const QColor& text)
{
    // A translucent fill is declared as black, an opaque one as its own colour; painting still
    // uses fill_ itself.
    fill_ = fill;
    text_ = text;
    // The fill as the text stands on it: over the darkest scene, as opaque.
    const QString opaque = fill.alphaF() < 1 ? QStringLiteral("#000000") : fill.name();
    PaintedFill::declare(this, DynamicColor(opaque, opaque));
    update();
}

// A new text can change the width, so the layout is asked again as well as the pill repainted.
void ScenePill::setLabel(const QString& text)
{
    setText(text);
    setAccessibleName(text);
    updateGeometry();
    update();
}

QSize ScenePill::sizeHint() const
{
    // A text 50 wide in a font 16 high, with padding 8 by 4, gives 66 by 24; a symbol adds 20 to
    // the width.
    const QFontMetrics metrics(font_);
    int width = metrics.horizontalAdvance(text()) + padding_.width() * 2;
    if (!symbol_.isEmpty())
        width += metrics.height() + 4;
    return {width, metrics.height() + padding_.height() * 2};
}

void ScenePill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    // A room's tag is of the room's colour, which can be near the ring's: it
    // draws in while the ring shows.
    if (hasFocus())
        painter.drawRoundedRect(FocusRing::fillRect(QRectF(rect())), FocusRing::fillRadius(radius_),
                                FocusRing::fillRadius(radius_));
    else
        painter.drawRoundedRect(QRectF(rect()), radius_, radius_);
    painter.setFont(font_);
    painter.setPen(text_);
    // Only the sides are padded here; the text is centred vertically in the full height.
    QRectF area = QRectF(rect()).adjusted(padding_.width(), 0, -padding_.width(), 0);
    if (!symbol_.isEmpty()) {
        const double side = QFontMetrics(font_).height();
        SymbolTable::paint(painter, QRectF(area.left(), (height() - side) / 2, side, side), symbol_, text_);
        area.setLeft(area.left() + side + 4);
    }
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, text());
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), radius_);
}
