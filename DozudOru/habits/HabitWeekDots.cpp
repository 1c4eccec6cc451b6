/*
 * Draws a habit's current week as seven dots, asking HabitsModel for today, the marks and the
 * habit at each paint and keeping no copy of them. The model's changed signal brings the repaint,
 * and the model is held by reference, so it must outlive the widget. dotColor chooses each colour,
 * and paintEvent adds the ring around today.
 */
#include "DozudOru/habits/HabitWeekDots.h"

#include "DozudOru/habits/HabitsModel.h"
#include "design-system/Theme.h"
#include "design-system/ui/AccessibleSilence.h"

#include <QtGui/QPainter>

namespace habit_week_dots {

constexpr int dot = 8;
constexpr int ring = 2;
constexpr int gap = int(Theme::Space::xs);
// Room for today's ring around its dot.
constexpr int inset = ring;

}  // namespace habit_week_dots

HabitWeekDots::HabitWeekDots(QString habitId, HabitsModel& model, QWidget* parent)
    : QWidget(parent), habitId_(std::move(habitId)), model_(model)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    AccessibleSilence::apply(this);
    connect(&model_, &HabitsModel::changed, this, qOverload<>(&QWidget::update));
}

QSize HabitWeekDots::sizeHint() const
{
    using namespace habit_week_dots;
    return {7 * dot + 6 * gap + 2 * inset, dot + 2 * inset};
}

QColor HabitWeekDots::dotColor(int index) const
{
    const QString today = model_.todayKey();
    const QString day = HabitMath::addDays(HabitMath::weekStart(today), index);
    // Day keys are compared as text, which relies on them sorting in date order. Days still to
    // come get their colour before any mark is looked up.
    if (day > today)
        return Theme::surface2().current();
    const std::optional<Components::Schemas::HabitMarkValue> value = model_.markValue(habitId_, day);
    if (!value)
        return Theme::border().current();
    const std::optional<HabitsModel::Habit> habit = model_.habit(habitId_);
    // A habit the model no longer holds is judged as one being built.
    const HabitMath::Kind kind = habit ? HabitsModel::mathHabit(*habit).kind : HabitMath::Kind::build;
    const std::optional<HabitMath::Value> mark = fromRaw<HabitMath::Value>(Components::Schemas::toRaw(*value));
    if (!mark)
        return Theme::border().current();
    // The kind decides whether a mark counts as good or as a slip; one that is neither ends in the
    // muted colour below.
    if (HabitMath::isOk(kind, *mark))
        return Theme::success().current();
    if (HabitMath::isSlip(kind, *mark))
        return Theme::warning().current();
    return Theme::textMuted().withOpacity(0.4).current();
}

void HabitWeekDots::paintEvent(QPaintEvent*)
{
    using namespace habit_week_dots;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString today = model_.todayKey();
    const QString monday = HabitMath::weekStart(today);
    const int top = (height() - dot) / 2;
    for (int i = 0; i < 7; ++i) {
        const QRectF circle(inset + i * (dot + gap), top, dot, dot);
        // Pen and brush are set anew on each pass, since drawing the ring changes both.
        painter.setPen(Qt::NoPen);
        painter.setBrush(dotColor(i));
        painter.drawEllipse(circle);
        if (HabitMath::addDays(monday, i) == today) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Theme::primary().withOpacity(0.5).current(), ring));
            painter.drawEllipse(circle);
        }
    }
}
