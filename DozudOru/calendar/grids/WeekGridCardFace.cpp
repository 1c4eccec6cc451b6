/*
 * Lays out a card's icons and title once in make() and afterwards only draws them. Positions are
 * kept relative to the card's top left corner, so one face can be painted anywhere, but another
 * size, font or pixel ratio needs a new make(). paintCard() sends the card straight to
 * paintChrome(), or through an image layer when it is declined; paintChrome() draws fill, bar and
 * outlines and ends with the face. Icon colours are fixed in make(), while the text colour is
 * given at each painting.
 */
#include "DozudOru/calendar/grids/WeekGridCardFace.h"

#include "design-system/ColorMix.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>

namespace weekGridCardFaceHelpers {

// Plain text keeps a title such as "<b>" as typed. The font must be the one paint() sets on the
// painter, or the text is laid out again while drawing.
QStaticText prepared(const QString& text, const QFont& font)
{
    QStaticText made(text);
    made.setTextFormat(Qt::PlainText);
    made.setPerformanceHint(QStaticText::AggressiveCaching);
    made.prepare(QTransform(), font);
    return made;
}

} // namespace weekGridCardFaceHelpers

using namespace weekGridCardFaceHelpers;

QFont WeekGridCardFace::titleFont()
{
    return TypeScale::font(TypeScale::Style::caption);
}

// Breaks the text with a QTextLayout until it is used up or `count` lines are kept. The last kept
// line is then taken again from its start to the end of the text and elided: with `count` 2 and a
// title that needs four lines, the second line holds lines two to four cut to `width`. A title
// that fits stays whole.
QStringList WeekGridCardFace::wrapped(const QString& text, const QFont& font, double width, int count)
{
    QStringList lines;
    if (count <= 0 || width <= 0)
        return lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qsizetype lastStart = 0;
    for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < count; line = layout.createLine()) {
        // The width comes first, because setting it is what fills the line; its length is not
        // known before.
        line.setLineWidth(width);
        lastStart = line.textStart();
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (!lines.isEmpty())
        lines.last() = QFontMetricsF(font).elidedText(text.mid(lastStart).trimmed(), Qt::ElideRight, width);
    return lines;
}

// Must run before make(), which renders the icons in these colours. An unset colour stays unset.
void WeekGridCardFace::Source::withoutColour(bool declined)
{
    if (!declined)
        return;
    if (markColor.isValid())
        markColor = ColorMix::grey(markColor);
    if (importantColor.isValid())
        importantColor = ColorMix::grey(importantColor);
}

WeekGridCardFace WeekGridCardFace::make(const Source& source, double devicePixelRatio)
{
    WeekGridCardFace face;
    face.source_ = source;
    face.titleFont_ = titleFont();
    const QFontMetricsF titleMetrics(face.titleFont_);
    face.strikeY_ = titleMetrics.ascent() - titleMetrics.strikeOutPos();
    QPointF at(source.inset, verticalPadding);
    const double right = source.size.width() - source.inset;
    const double room = source.size.height() - 2 * verticalPadding;
    // Moves `at` past each icon it places, so the title's width can only be worked out afterwards.
    // If nothing is left, the face has icons and no title.
    face.placeIcons(at, titleMetrics.height(), devicePixelRatio);
    const double width = right - at.x();
    if (width <= 0)
        return face;
    // Whole lines that fit, but at least one. A card 40 high has room for 32, which at a line
    // spacing of 15 gives 2 lines; one 20 high has room for 12, which gives 0 and is raised to 1.
    // The inner max keeps the upper bound from falling below the lower, as std::clamp requires.
    face.placeTitle(at, width, std::clamp(int(room / titleMetrics.lineSpacing()), 1, std::max(source.maxTitleLines, 1)));
    return face;
}

void WeekGridCardFace::placeIcons(QPointF& at, double size, double devicePixelRatio)
{
    const auto add = [&](const QString& symbol, const QColor& color) {
        // An icon that would pass the card's trailing edge is left out and does not move `at`, so
        // the next item takes its place.
        if (at.x() + size > source_.size.width())
            return;
        icons_ << Icon{at, SymbolTable::pixmap(symbol, int(std::ceil(size)), color, devicePixelRatio)};
        at.rx() += size + Theme::Space::xs;
    };
    if (!source_.mark.isEmpty())
        add(source_.mark, source_.markColor);
    if (source_.important)
        add(QStringLiteral("star.fill"), source_.importantColor);
}

// Each line starts at the same x, so wrapped lines stay clear of the icons instead of running
// under them.
void WeekGridCardFace::placeTitle(const QPointF& at, double width, int lines)
{
    const double step = QFontMetricsF(titleFont_).lineSpacing();
    const QStringList texts = wrapped(source_.title, titleFont_, width, lines);
    for (int i = 0; i < texts.size(); ++i)
        title_ << Line{at + QPointF(0, step * i), prepared(texts.at(i), titleFont_)};
}

QStringList WeekGridCardFace::titleLines() const
{
    QStringList out;
    for (const Line& line : title_)
        out << line.text.text();
    return out;
}

void WeekGridCardFace::paint(QPainter& p, const QPointF& at, const QColor& text) const
{
    for (const Icon& icon : icons_)
        p.drawPixmap(at + icon.at, icon.pixmap);
    p.setFont(titleFont_);
    p.setPen(text);
    for (const Line& line : title_) {
        p.drawStaticText(at + line.at, line.text);
        // The strike-out is drawn by hand over the line's own width, so it ends with the text, and
        // in the text's pen.
        if (source_.struckOut) {
            const double y = at.y() + line.at.y() + strikeY_;
            p.drawLine(QPointF(at.x() + line.at.x(), y), QPointF(at.x() + line.at.x() + line.text.size().width(), y));
        }
    }
}

void WeekGridCardFace::paintCard(QPainter& p, const QRectF& rect, const Chrome& chrome) const
{
    if (!chrome.declined) {
        paintChrome(p, rect, chrome);
        return;
    }
    // A guest event the user declined is drawn without colour, and the whole
    // card at 45 %: drawn into a layer first, so that the bar and the title
    // fade with the fill under them rather than each on its own.
    const QRect bounds = rect.toAlignedRect();
    // The layer has device pixels, so it stays sharp: 100 by 40 at ratio 2 makes an image of 200
    // by 80, still addressed in logical units.
    const qreal ratio = p.device()->devicePixelRatioF();
    QImage layer(bounds.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the layer is drawn. The translation lets
        // paintChrome() use the same `rect` as on the grid.
        QPainter inLayer(&layer);
        inLayer.setRenderHints(p.renderHints());
        inLayer.translate(-bounds.topLeft());
        paintChrome(inLayer, rect, chrome);
    }
    p.save();
    // Multiplied, so that an opacity already set on the painter still counts: 0.5 becomes 0.225.
    p.setOpacity(p.opacity() * 0.45);
    p.drawImage(bounds.topLeft(), layer);
    p.restore();
}

void WeekGridCardFace::paintFrame(QPainter& p, const QRectF& rect, const QColor& ground, const QColor& border)
{
    p.fillPath(ContinuousRoundedRect::path(rect, radius), ground);
    paintBorder(p, rect, border);
}

void WeekGridCardFace::paintBorder(QPainter& p, const QRectF& rect, const QColor& border)
{
    // Half the line's width in from the edge, so that all of it lies inside.
    constexpr double line = 0.5;
    constexpr double in = line / 2;
    // The radius shrinks by the same amount as the rectangle, from 6 to 5.75, so the hairline runs
    // parallel to the card's edge.
    p.strokePath(ContinuousRoundedRect::path(rect.adjusted(in, in, -in, -in), radius - in), QPen(border, line));
}

// Mixes the colours here instead of painting with transparency. An opaque tint at share 0.22 gives
// 22 % tint and 78 % background; a half transparent one gives 11 % and 89 %. The result takes the
// background's opacity.
QColor WeekGridCardFace::ground(const QColor& tint, double share)
{
    const QColor under = Theme::background().current();
    const double a = tint.alphaF() * share;
    return QColor::fromRgbF(float(under.redF() * (1 - a) + tint.redF() * a),
                            float(under.greenF() * (1 - a) + tint.greenF() * a),
                            float(under.blueF() * (1 - a) + tint.blueF() * a), under.alphaF());
}

void WeekGridCardFace::paintChrome(QPainter& p, const QRectF& rect, const Chrome& chrome) const
{
    // A declined card's colours, its text's and its border's included, each
    // turn to the grey of their own lightness.
    const auto shade = [&chrome](const QColor& colour) { return chrome.declined ? ColorMix::grey(colour) : colour; };
    p.save();
    const QColor tint = shade(chrome.tint);
    const QPainterPath outline = ContinuousRoundedRect::path(rect, radius);
    const QColor under = shade(ground(chrome.tint, chrome.done ? 0.12 : 0.22));
    const QColor border = shade(Theme::border().current());
    if (!chrome.bar) {
        paintFrame(p, rect, under, border);
    } else {
        // The bar, flush with the leading edge and as high as the card, and
        // the ground fill the outline together, so that its rounded edge,
        // which rounds the bar's leading corners, is smoothed once; the
        // bar's trailing corners stay square. The bar lies over the border.
        const double share = std::min(barWidth / rect.width(), 0.999);
        QLinearGradient fill(rect.topLeft(), rect.topRight());
        // Two stops a hair apart make a hard edge where the bar ends. On a card 120 wide the bar's
        // share is 3 / 120 = 0.025; on one narrower than the bar the cap of 0.999 keeps the second
        // stop below the last one at 1.
        fill.setStops({{0, tint}, {share, tint}, {std::nextafter(share, 2.0), under}, {1, under}});
        p.fillPath(outline, fill);
        p.save();
        // The clip starts at the bar's trailing edge, so the border, drawn after the fill, leaves
        // the bar uncovered. The restore lifts it again for the outlines and the face.
        p.setClipRect(rect.adjusted(barWidth, 0, 0, 0), Qt::IntersectClip);
        paintBorder(p, rect, border);
        p.restore();
    }
    if (chrome.selected)
        p.strokePath(outline, QPen(tint, 1.5));
    if (chrome.declined) {
        QColor line = shade(Theme::textMuted().current());
        line.setAlphaF(line.alphaF() * 0.5);
        QPen dashed(line, 1);
        // Dash lengths count in pen widths, here 1: four drawn, three left open.
        dashed.setDashPattern({4, 3});
        // Along the inside of the card's edge.
        p.strokePath(ContinuousRoundedRect::path(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5), dashed);
    }
    // The face comes last, above fill and outlines. Only its text is shaded here; the icons keep
    // the colours of their source.
    paint(p, rect.topLeft(), shade(Theme::text().current()));
    p.restore();
}
