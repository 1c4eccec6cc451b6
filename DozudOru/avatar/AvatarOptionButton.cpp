/*
 * Sizes and paints the entries of the editor's rows in four looks chosen at construction. Chips
 * and segments share one painting path and use the button's text; the two swatches keep their
 * colour text in a property, which the painting turns into a colour. The mark comes from the
 * checked state, except for the round swatch, which uses its own flag. The focus ring is painted
 * last, over the entry.
 */
#include "DozudOru/avatar/AvatarOptionButton.h"

#include "ZazorKit/figures/Avatar.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace avatar_option_button {

constexpr int chipPadding = 12;
constexpr int chipHeight = 28;
constexpr int segmentHeight = 26;
constexpr int swatchSide = 40;
constexpr int roundSide = 30;

// Used both for measuring and for painting, so that the label fits the size the button asks for.
QFont labelFont()
{
    return TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold);
}

// A rounded rectangle whose stroke of `width` lies inside `outer`.
QPainterPath inside(const QRectF& outer, double radius, double width)
{
    // A pen paints half its width on either side of the path, so the path moves in by that half.
    // For a 40 pixel square with radius 12 and width 2 it runs from 1 to 39 with radius 11, and
    // the stroke covers the outer 2 pixels. Width 0 gives the plain shape for filling.
    const double half = width / 2;
    QPainterPath path;
    path.addRoundedRect(outer.adjusted(half, half, -half, -half), radius - half, radius - half);
    return path;
}

}  // namespace avatar_option_button

AvatarOptionButton::AvatarOptionButton(Look look, const QString& text, QWidget* parent)
    : QAbstractButton(parent), look_(look)
{
    // The classic look's round swatch shows its mark but announces no
    // chosen state; every other entry is a checked one while marked.
    setCheckable(look != Look::roundSwatch);
    // The row decides what is chosen; a click only reports the entry.
    setAutoExclusive(false);
    setCursor(Qt::PointingHandCursor);
    // Focus comes by the Tab key and not by a click, so clicking an entry does not bring up the
    // ring.
    setFocusPolicy(Qt::TabFocus);
    if (look == Look::swatch || look == Look::roundSwatch) {
        setAccessibleName(text);
        setToolTip(text);
        // The painting reads the colour from this property; text() stays empty for a swatch.
        setProperty("colorText", text);
    } else {
        setText(text);
        setAccessibleName(text);
    }
    setSizePolicy(look == Look::segment ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AvatarOptionButton::setMarked(bool marked)
{
    // Kept for the round swatch, whose isMarked reads this flag; the others read the checked
    // state.
    marked_ = marked;
    if (isCheckable())
        setChecked(marked);
    // Needed for the round swatch, where no checked state changes that would repaint it.
    update();
}

QSize AvatarOptionButton::sizeHint() const
{
    using namespace avatar_option_button;
    switch (look_) {
    case Look::swatch:
        return {swatchSide, swatchSide};
    case Look::roundSwatch:
        return {roundSide, roundSide};
    case Look::chip:
    case Look::segment: {
        const QFontMetrics metrics(labelFont());
        const int height = look_ == Look::chip ? chipHeight : segmentHeight;
        // A label 40 pixels wide gives 40 + 2 * 12 = 64. The height grows with the font: a text
        // height of 24 needs 32, more than the chip's 28.
        return {metrics.horizontalAdvance(text()) + 2 * chipPadding, std::max(height, metrics.height() + 8)};
    }
    }
    return {};
}

QSize AvatarOptionButton::minimumSizeHint() const
{
    // The minimum equals the wished size, so a layout does not squeeze the label; a strip scrolls
    // instead.
    return sizeHint();
}

void AvatarOptionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (look_) {
    case Look::chip:
        paintChip(painter, 12);
        break;
    case Look::segment:
        paintChip(painter, 9);
        break;
    case Look::swatch:
        paintSwatch(painter);
        break;
    case Look::roundSwatch:
        paintRoundSwatch(painter);
        break;
    }
    if (!hasFocus())
        return;
    // The radii repeat those of the shapes painted above and have to change with them. A round
    // swatch 30 pixels high gets 15, a full circle.
    const double radius = look_ == Look::roundSwatch ? height() / 2.0
                        : look_ == Look::swatch      ? 14
                        : look_ == Look::segment     ? 9
                                                     : 12;
    FocusRing::paint(painter, QRectF(rect()), radius);
}

void AvatarOptionButton::paintChip(QPainter& painter, double radius) const
{
    const bool marked = isMarked();
    const QRectF shape(rect());
    // A segment that is not chosen lies clear on its switch.
    if (marked || look_ == Look::chip) {
        painter.setPen(Qt::NoPen);
        // Marking swaps the colours: the text colour fills the shape and the background colour
        // writes the label.
        painter.setBrush(marked ? Theme::text().current() : Theme::surface().current());
        painter.drawPath(avatar_option_button::inside(shape, radius, 0));
    }
    if (!marked && look_ == Look::chip) {
        painter.setPen(QPen(Theme::border().current(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(avatar_option_button::inside(shape, radius, 1));
    }
    painter.setFont(avatar_option_button::labelFont());
    painter.setPen(marked ? Theme::background().current() : Theme::text().current());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

// A swatch can be of the ring's colour or near it: while the ring shows, the
// colour and its mark draw in.
QRectF AvatarOptionButton::face() const
{
    return hasFocus() ? FocusRing::fillRect(QRectF(rect())) : QRectF(rect());
}

void AvatarOptionButton::paintSwatch(QPainter& painter) const
{
    const QRectF outer = face();
    // Without focus the colour leaves a 2 pixel margin, filled by the mark: in a 40 pixel swatch
    // the colour is 36 wide. With focus face() has already drawn it in, so there is no further
    // margin and the mark lies over the colour's edge.
    const double inset = hasFocus() ? 0 : 2;
    const QRectF colour = outer.adjusted(inset, inset, -inset, -inset);
    painter.setPen(Qt::NoPen);
    painter.setBrush(avatarHex(property("colorText").toString()));
    painter.drawPath(avatar_option_button::inside(colour, 12, 0));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Theme::border().current(), 1));
    painter.drawPath(avatar_option_button::inside(colour, 12, 1));
    if (isMarked()) {
        painter.setPen(QPen(Theme::text().current(), 2));
        painter.drawPath(avatar_option_button::inside(outer, hasFocus() ? 12 : 14, 2));
    }
}

void AvatarOptionButton::paintRoundSwatch(QPainter& painter) const
{
    // The circle moves in by half the pen, so marking thickens the line inwards only: on a 30
    // pixel face the path is 29 across unmarked and 28 marked, and the outer edge stays at 30.
    const double width = isMarked() ? 2 : 1;
    const QRectF circle = face().adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setBrush(avatarHex(property("colorText").toString()));
    painter.setPen(QPen(isMarked() ? Theme::text().current() : Theme::border().current(), width));
    painter.drawEllipse(circle);
}
