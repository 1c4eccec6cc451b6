/*
 * Computes the size, opacity and colours of a button from its kind and state, and paints it in two
 * layers. The kind is the only state an instance holds, so size, font and opacity are static. A
 * caller sets the painter's opacity first, then calls paint(), or the fill and label steps apart
 * when they need different rectangles. Each step restores the painter it was given.
 */
#include "design-system/ZazorButtonStyle.h"

#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>

const DynamicColor& ZazorButtonStyle::fill() const
{
    switch (kind_) {
    case Kind::primary: return Theme::primary();
    case Kind::secondary: return Theme::surface2();
    case Kind::dark: return Theme::text();
    }
    return Theme::primary();
}

// Pairs with fill(): a kind added to one needs its case in the other, or the fallback gives it the
// primary colours. Dark swaps the theme's text and background colours.
const DynamicColor& ZazorButtonStyle::label() const
{
    switch (kind_) {
    case Kind::primary: return Theme::primaryForeground();
    case Kind::secondary: return Theme::text();
    case Kind::dark: return Theme::background();
    }
    return Theme::primaryForeground();
}

QFont ZazorButtonStyle::font()
{
    return TypeScale::font(TypeScale::Style::body, QFont::DemiBold);
}

qreal ZazorButtonStyle::opacity(bool isEnabled, bool isPressed)
{
    // Disabled wins over pressed: opacity(false, true) is 0.45, not 0.85.
    if (!isEnabled)
        return disabledOpacity;
    return isPressed ? pressedOpacity : 1.0;
}

QSize ZazorButtonStyle::size(const QSize& labelSize)
{
    // The minimum applies to the label before padding. A 40 by 17 label gives 88 + 32 = 120 by 17
    // + 16 = 33; one 100 wide gives 132.
    return {std::max(minimumLabelWidth, labelSize.width()) + 2 * horizontalPadding,
            labelSize.height() + 2 * verticalPadding};
}

void ZazorButtonStyle::paint(QPainter& painter, const QRectF& rect, const QString& text,
                             const QString& symbol, ColorScheme scheme, const QFont& labelFont) const
{
    // The fill goes first, as it would cover the label otherwise.
    paintFill(painter, rect, cornerRadius, scheme);
    paintLabel(painter, rect, text, symbol, scheme, labelFont);
}

void ZazorButtonStyle::paintFill(QPainter& painter, const QRectF& rect, qreal radius, ColorScheme scheme) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill().resolve(scheme));
    painter.drawPath(ContinuousRoundedRect::path(rect, radius));
    painter.restore();
}

void ZazorButtonStyle::paintLabel(QPainter& painter, const QRectF& rect, const QString& text,
                                  const QString& symbol, ColorScheme scheme, const QFont& labelFont) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = label().resolve(scheme);
    const QFont& f = labelFont;
    const QFontMetricsF metrics(f);
    // The symbol is a square as tall as a line of the label's font, so it scales with that font.
    // The gap counts only when symbol and text are both there.
    const qreal glyph = symbol.isEmpty() ? 0 : metrics.height();
    const qreal gap = symbol.isEmpty() || text.isEmpty() ? 0 : symbolSpacing;
    // A button squeezed below its size elides its text rather than spill.
    const qreal room = std::max<qreal>(0, rect.width() - 2 * horizontalPadding - glyph - gap);
    // In a rect 120 wide, a glyph of 20 leaves 120 - 32 - 20 - 6 = 62 for the text.
    const QString shown = metrics.horizontalAdvance(text) > room
        ? metrics.elidedText(text, Qt::ElideRight, room) : text;
    // Measured again after eliding, so that symbol, gap and visible text are centred as one group.
    // With 20 + 6 + 40 = 66 in a rect from 0 to 120, the group starts at 27 and the text at 53.
    const qreal textWidth = metrics.horizontalAdvance(shown);
    const qreal left = rect.center().x() - (glyph + gap + textWidth) / 2;
    if (!symbol.isEmpty())
        SymbolTable::paint(painter, QRectF(left, rect.center().y() - glyph / 2, glyph, glyph), symbol, ink);
    painter.setFont(f);
    painter.setPen(ink);
    // The extra unit of width keeps rounding from clipping the last letter.
    painter.drawText(QRectF(left + glyph + gap, rect.top(), textWidth + 1, rect.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, shown);
    painter.restore();
}
