/*
 * Paints one day of a calendar as a button and describes it to screen readers. setDay() is the
 * single entry for data: it stores the outcome and flags, asks for a repaint and announces a
 * changed selection. paintEvent() then works from the stored values in layers: the outcome's
 * shape, the outline for selected or today, the number, and the keyboard ring on top.
 */
#include "DozudOru/itemcard/MarkDayCell.h"

#include "design-system/ContinuousRoundedRect.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorTokens.h"
#include "design-system/ui/ButtonAccessible.h"

#include <QtGui/QAccessible>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace mark_day_cell {

// Used as the height of sizeHint(); with the fixed vertical policy set in the constructor, layouts
// give the cell just this height.
constexpr int minimumHeight = 34;
constexpr qreal radius = 8;

QColor faded(const DynamicColor& colour, qreal opacity)
{
    QColor value = colour.current();
    value.setAlphaF(value.alphaF() * opacity);
    return value;
}

// A day cell as a screen reader sees it: a button, and the selected one
// selected. It is no toggle: pressing it is the section's choice.
class Accessible : public ButtonAccessible {
public:
    explicit Accessible(MarkDayCell* cell) : ButtonAccessible(cell) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = ButtonAccessible::state();
        state.selectable = true;
        // The cast holds because the constructor accepts nothing but a MarkDayCell.
        state.selected = static_cast<const MarkDayCell*>(widget())->isSelected();
        return state;
    }
};

// Returning nullptr for other objects lets Qt go on to its other factories; without it they would
// be described as day cells.
QAccessibleInterface* accessibleFor(const QString&, QObject* object)
{
    if (auto* cell = qobject_cast<MarkDayCell*>(object))
        return new Accessible(cell);
    return nullptr;
}

}  // namespace mark_day_cell

MarkDayCell::MarkDayCell(QWidget* parent) : QAbstractButton(parent)
{
    // A static local is initialised once, so the factory is installed with the first cell and not
    // again for each further one.
    static const bool installed = [] {
        QAccessible::installFactory(&mark_day_cell::accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
    QFont font = TypeScale::font(TypeScale::Style::caption);
    font.setStyleHint(QFont::Monospace);
    setFont(font);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MarkDayCell::setDay(int day, std::optional<ItemMarkOutcome> state, bool inMonth, bool selected, bool today)
{
    setText(QString::number(day));
    state_ = state;
    inMonth_ = inMonth;
    const bool turned = selected_ != selected;
    selected_ = selected;
    today_ = today;
    // A day without an outcome is disabled and cannot be pressed.
    setEnabled(state.has_value());
    // Asked for explicitly because a change of selection or today alone alters neither the text
    // nor the enabled state.
    update();
    // Sent after the fields are set, since a screen reader may answer by asking state(), which
    // reads the selection.
    if (turned) {
        QAccessible::State changed;
        // Marks which state changed, not its new value, so it is true for a deselected cell too.
        changed.selected = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

// Measured for two digits whatever the day, so 1 and 31 ask for the same width.
QSize MarkDayCell::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("00")) + int(Theme::Space::s), mark_day_cell::minimumHeight};
}

// Draws the outcome's shape and returns the colour for the number, which the caller paints later
// so that it lies on top. Without an outcome nothing is drawn and the number is muted.
QColor MarkDayCell::paintState(QPainter& painter, const QRectF& box, qreal radius,
                               const std::optional<ItemMarkOutcome>& state)
{
    using mark_day_cell::faded;
    using O = ItemMarkOutcome;
    const QPainterPath shape = ContinuousRoundedRect::path(box, radius);
    QColor number = Theme::text().current();
    if (!state) {
        number = faded(Theme::textMuted(), 0.6);
    } else {
        switch (*state) {
        case O::done:
            painter.fillPath(shape, faded(Theme::success(), 0.8));
            number = ZazorTokens::successForeground().current();
            break;
        case O::skipped: painter.fillPath(shape, faded(Theme::warning(), 0.7)); break;
        case O::missed: painter.fillPath(shape, faded(Theme::textMuted(), 0.3)); break;
        case O::current:
            painter.fillPath(shape, faded(Theme::primary(), 0.15));
            painter.strokePath(shape, QPen(Theme::primary().current(), 2));
            break;
        case O::planned: {
            // Inside the shape: the line's middle half its width in.
            constexpr qreal width = 1;
            // Dash lengths count in pen widths: at width 1 this is 3 pixels drawn and 2 left out.
            QPen dashed(faded(Theme::textMuted(), 0.5), width);
            dashed.setDashPattern({3, 2});
            // With width 1 the path moves in by 0.5 and a radius of 8 becomes 7.5, so the outer
            // edge of the line follows the shape's own edge.
            const qreal half = width / 2;
            painter.strokePath(ContinuousRoundedRect::path(box.adjusted(half, half, -half, -half), radius - half),
                               dashed);
            break;
        }
        case O::none:
        case O::unknown: painter.fillPath(shape, Theme::surface2().current()); break;
        }
    }
    return number;
}

void MarkDayCell::paintEvent(QPaintEvent*)
{
    using mark_day_cell::faded;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Multiplies with the alpha of each colour: the done fill of 0.8 comes out at 0.32 outside the
    // month.
    painter.setOpacity(inMonth_ ? 1.0 : 0.4);
    // Reached with the keyboard, the cell draws itself further in, inside
    // the ring round its edge.
    const bool ring = FocusRing::shown(*this);
    const qreal outerRadius = mark_day_cell::radius + 1;
    // The inset of 1 leaves room for the outlines of width 2, which reach 1 pixel beyond the path
    // on each side.
    const QRectF box = ring ? FocusRing::fillRect(QRectF(rect())) : QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = ring ? FocusRing::fillRadius(outerRadius) : mark_day_cell::radius;

    const QColor number = paintState(painter, box, radius, state_);
    const QPainterPath shape = ContinuousRoundedRect::path(box, radius);
    // Selection wins over today, and today is outlined only when the day has no outcome, whose own
    // drawing would otherwise be covered.
    if (selected_)
        painter.strokePath(shape, QPen(Theme::text().current(), 2));
    else if (today_ && !state_)
        painter.strokePath(shape, QPen(faded(Theme::textMuted(), 0.4), 1));
    painter.setPen(number);
    // Centred in the whole cell and not in box, so the number stays put when the ring makes the
    // box smaller.
    painter.drawText(rect(), Qt::AlignCenter, text());
    if (ring) {
        // Undoes the dimming of days outside the month, so the ring is equally clear on them.
        painter.setOpacity(1.0);
        FocusRing::paint(painter, QRectF(rect()), outerRadius);
    }
}
