/*
 * Paints one coat colour as a button, in one of two shapes set by the layout at construction. The
 * selection lives in its own flag, which drives the painting in both layouts, while the button's
 * checked state follows it only where the button is checkable. Keyboard focus changes the geometry
 * as well: the swatch shrinks to leave its edge to the focus ring.
 */
#include "DozudOru/world/room/PetCoatSwatch.h"

#include "design-system/FocusRing.h"
#include "design-system/HexColor.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>

namespace pet_coat_swatch {

// Pixel: a 36-point square, 2 points of air, then the ring; drawn: a disc.
constexpr int square = 36;
constexpr int air = 2;
constexpr int disc = 30;

}  // namespace pet_coat_swatch

PetCoatSwatch::PetCoatSwatch(const QString& objectName, const QString& coat, PetEditorLayout layout, QWidget* parent)
    : QAbstractButton(parent), coat_(coat), layout_(layout)
{
    setObjectName(objectName);
    setAccessibleName(coat);
    setToolTip(coat);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    // Only the pixel layout tells screen readers which coat is chosen.
    setCheckable(layout == PetEditorLayout::pixel);
}

QSize PetCoatSwatch::sizeHint() const
{
    using namespace pet_coat_swatch;
    // Pixel: 36 + 2 * 2 = 40 a side; drawn: 30.
    const int side = layout_ == PetEditorLayout::pixel ? square + 2 * air : disc;
    return {side, side};
}

void PetCoatSwatch::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    // In the drawn layout the button is never checked, and the choice shows in the painting alone.
    if (isCheckable())
        setChecked(selected);
    update();
}

void PetCoatSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown())
        painter.setOpacity(0.8);
    const QColor colour = HexColor::color(coat_);
    // A coat can be of the ring's colour or near it: while the ring shows
    // along the edge, the swatch and its marks draw in.
    const bool ring = hasFocus();
    const QRectF bounds = ring ? FocusRing::fillRect(QRectF(rect())) : QRectF(rect());
    if (layout_ == PetEditorLayout::pixel) {
        // With the focus ring shown, the bounds are already drawn in, so the air is given up and
        // the face fills them.
        const double air = ring ? 0 : pet_coat_swatch::air;
        const QRectF face = bounds.adjusted(air, air, -air, -air);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(face, 12, 12);
        painter.setPen(QPen(Theme::border().current(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        if (selected_) {
            painter.setPen(QPen(Theme::text().current(), 2));
            // Unfocused, this line of 2 covers exactly the air between the edge and the face.
            // Focused, there is no air and it lies over the face's rim, with a smaller radius to
            // suit the smaller bounds.
            painter.drawRoundedRect(bounds.adjusted(1, 1, -1, -1), ring ? 11 : 14, ring ? 11 : 14);
        }
        if (ring)
            FocusRing::paint(painter, QRectF(rect()), 14);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(bounds);
    const double line = selected_ ? 2.5 : 1;
    painter.setPen(QPen((selected_ ? Theme::primary() : Theme::border()).current(), line));
    painter.setBrush(Qt::NoBrush);
    // Moved in by half the line, 1.25 when chosen and 0.5 otherwise, to keep the whole stroke
    // inside the disc's bounds.
    painter.drawEllipse(bounds.adjusted(line / 2, line / 2, -line / 2, -line / 2));
    // Half the height as the radius, 15 for a disc of 30, makes the ring a circle.
    if (ring)
        FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
}
