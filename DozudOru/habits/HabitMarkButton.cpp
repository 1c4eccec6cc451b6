/*
 * Draws and drives one checkable capsule whose checked state is set by its owner, not by the
 * click. A tap runs the action installed in the constructor, which records the flight's origin and
 * then calls `onTap`; the owner reports the outcome through setPicked(), which restyles the
 * capsule through refresh(). sizeHint() and paintEvent() measure with the same font and constants,
 * so a change to one has to be made in the other or the content no longer fits.
 */
#include "DozudOru/habits/HabitMarkButton.h"

#include "DozudOru/energy/EnergyEnvironment.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/main/Haptics.h"
#include "ZazorKit/habits/HabitText.h"
#include "design-system/FocusRing.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace habit_mark_button {

constexpr int capsuleHeight = 34;
constexpr int padding = int(Theme::Space::m);
constexpr int spacing = int(Theme::Space::xs);

QFont labelFont()
{
    return TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold);
}

int checkSize()
{
    return TypeScale::size(TypeScale::Style::caption);
}

}  // namespace habit_mark_button

HabitMarkButton::HabitMarkButton(Value value, std::function<void()> onTap, QWidget* parent)
    : PressButton({}, parent), value_(value)
{
    setObjectName(QStringLiteral("habitMark.") + Components::Schemas::toRaw(value));
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A tap marks or clears through the model; it never toggles by itself.
    setAction([this, onTap = std::move(onTap)] {
        // The picked state is read before `onTap` runs, because the callback may change it. A tap
        // that would clear a mark leaves the origin alone.
        EnergyFlight* flight = EnergyEnvironment::find(this).flight;
        if (!picked() && flight)
            flight->setOrigin(QPointF(mapTo(window(), rect().center())), QDateTime::currentDateTimeUtc());
        if (onTap)
            onTap();
    });
    refresh();
}

// Qt calls this on a click to flip a checkable button. Doing nothing here leaves the check to
// setPicked().
void HabitMarkButton::nextCheckState() {}

void HabitMarkButton::setPicked(bool picked)
{
    // An owner may call this on every refresh of its own; without the early return each call would
    // give the haptic again for a mark already shown.
    if (picked == isChecked())
        return;
    setChecked(picked);
    // A mark that lands is felt; one taken off is not.
    if (picked)
        Haptics::success();
    refresh();
}

const DynamicColor& HabitMarkButton::fillColor() const
{
    if (!picked())
        return Theme::surface2();
    return value_ == Value::skip || value_ == Value::slip ? Theme::warning() : Theme::success();
}

const DynamicColor& HabitMarkButton::textColor() const
{
    return picked() ? Theme::background() : Theme::text();
}

void HabitMarkButton::refresh()
{
    setText(HabitText::mark(value_));
    setAccessibleName(text());
    PaintedFill::declare(this, fillColor());
    // The check mark widens the capsule and a translation changes the label, so the layout has to
    // ask for the size again; a repaint alone would leave the old width.
    updateGeometry();
    update();
}

void HabitMarkButton::changeEvent(QEvent* event)
{
    PressButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

QSize HabitMarkButton::sizeHint() const
{
    using namespace habit_mark_button;
    const QFontMetrics metrics(labelFont());
    int width = metrics.horizontalAdvance(text()) + 2 * padding;
    if (picked())
        width += checkSize() + spacing;
    return {width, std::max(capsuleHeight, metrics.height() + int(Theme::Space::s))};
}

void HabitMarkButton::paintEvent(QPaintEvent*)
{
    using namespace habit_mark_button;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A warning fill is near the ring's colour: the fill draws in while the
    // ring shows.
    const QRectF face = hasFocus() ? FocusRing::fillRect(bounds) : bounds;
    QPainterPath capsule;
    capsule.addRoundedRect(face, face.height() / 2, face.height() / 2);
    painter.fillPath(capsule, fillColor().current());
    if (underMouse() && isEnabled())
        painter.fillPath(capsule, Theme::text().withOpacity(0.06).current());
    if (hasFocus())
        FocusRing::paint(painter, bounds, bounds.height() / 2);
    const QColor ink = textColor().current();
    const QFontMetrics metrics(labelFont());
    const int label = metrics.horizontalAdvance(text());
    const int content = label + (picked() ? checkSize() + spacing : 0);
    // Centres check mark and label as one group, so the label moves right by half of the added
    // width when the button is picked.
    qreal x = (width() - content) / 2.0;
    if (picked()) {
        const qreal size = checkSize();
        SymbolTable::paint(painter, QRectF(x, (height() - size) / 2, size, size), u"checkmark", ink);
        x += size + spacing;
    }
    painter.setFont(labelFont());
    painter.setPen(ink);
    painter.drawText(QRectF(x, 0, label + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}
