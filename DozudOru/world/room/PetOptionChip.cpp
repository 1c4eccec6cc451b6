/*
 * Paints a push button's face, border, focus ring and label by itself. Colours depend on the
 * layout and the selected state and come from two shared helpers, which both the painting and the
 * declared colours use, so the two agree. setSelected() and theme changes lead to
 * declareColours().
 */
#include "DozudOru/world/room/PetOptionChip.h"

#include "design-system/FocusRing.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace pet_option_chip {

// The pixel tag's corner radius and least height.
constexpr double tagRadius = 12;
constexpr int tagHeight = 36;

DynamicColor fill(PetEditorLayout layout, bool selected)
{
    if (layout == PetEditorLayout::pixel)
        return selected ? Theme::text() : Theme::surface();
    return selected ? Theme::primary().withOpacity(0.15) : Theme::surface2();
}

// A chosen pixel tag is filled with the text colour, so its label takes the background colour to
// stay readable.
const DynamicColor& ink(PetEditorLayout layout, bool selected)
{
    return layout == PetEditorLayout::pixel && selected ? Theme::background() : Theme::text();
}

}  // namespace pet_option_chip

PetOptionChip::PetOptionChip(const QString& objectName, const QString& text, PetEditorLayout layout, QWidget* parent)
    : QPushButton(text, parent), layout_(layout)
{
    setObjectName(objectName);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(layout == PetEditorLayout::pixel ? TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold)
                                             : TypeScale::font(TypeScale::Style::subheadline));
    declareColours();
}

void PetOptionChip::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    // Screen readers hear the choice in the pixel layout only.
    if (layout_ == PetEditorLayout::pixel) {
        // Checkable has to come first: Qt ignores setChecked() on a button that is not checkable.
        setCheckable(true);
        setChecked(selected);
    }
    declareColours();
    update();
}

void PetOptionChip::declareColours()
{
    PaintedFill::declare(this, pet_option_chip::fill(layout_, selected_));
    QPalette colours = palette();
    colours.setColor(QPalette::ButtonText, pet_option_chip::ink(layout_, selected_).current());
    setPalette(colours);
}

void PetOptionChip::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // PaletteChange is left out on purpose: setPalette() in declareColours() sends it to this same
    // widget and would lead back here.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::StyleChange)
        declareColours();
}

// [12][text][12]; the pixel tag at least 36 high, the capsule 6 above and below.
QSize PetOptionChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int pad = int(Theme::Space::m);
    const int width = metrics.horizontalAdvance(text()) + 2 * pad;
    if (layout_ == PetEditorLayout::pixel)
        return {width, std::max(pet_option_chip::tagHeight, metrics.height() + int(Theme::Space::s))};
    return {width, metrics.height() + 2 * 6};
}

void PetOptionChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity holds for everything painted after it, so a pressed chip dims as a whole, label
    // included.
    if (isDown())
        painter.setOpacity(0.8);
    // Half a point in on each side, so the border, 1 wide and centred on its path, stays inside
    // the widget. A chip 30 high has a face of 29 and a capsule radius of 14.5.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = layout_ == PetEditorLayout::pixel ? pet_option_chip::tagRadius : face.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(pet_option_chip::fill(layout_, selected_).current());
    painter.drawRoundedRect(face, radius, radius);
    // The border: none on a chosen pixel tag, the primary colour round a
    // chosen capsule, the border colour otherwise.
    const bool pixel = layout_ == PetEditorLayout::pixel;
    if (!(pixel && selected_)) {
        painter.setPen(QPen((selected_ ? Theme::primary() : Theme::border()).current(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(face, radius, radius);
    }
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), radius + 0.5);
    painter.setPen(pet_option_chip::ink(layout_, selected_).current());
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}
