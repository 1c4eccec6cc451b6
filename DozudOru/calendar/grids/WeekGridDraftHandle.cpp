/*
 * Gives each handle its accessible name and makes a draft's handle adjustable for assistive
 * technologies. An increase or decrease action reaches nudge(), which only emits nudged() with the
 * edge and the steps; moving the edge is left to whoever is connected. The accessible interface
 * comes from a factory that the first handle installs.
 */
#include "DozudOru/calendar/grids/WeekGridDraftHandle.h"

#include "l10n/generated/Calendar.h"
#include "l10n/generated/Item.h"

#include <QtGui/QAccessible>
#include <QtWidgets/QAccessibleWidget>

namespace week_grid_draft_handle {

// The draft's handle as an adjustable control: increment and decrement
// nudge its edge, beside the actions every widget has. A card's grip is
// only dragged, so it keeps the plain interface of a widget.
class Accessible : public QAccessibleWidget {
public:
    explicit Accessible(WeekGridDraftHandle* handle) : QAccessibleWidget(handle, QAccessible::Slider) {}

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString& name) override
    {
        // The cast holds because the constructor takes nothing but a WeekGridDraftHandle.
        auto* handle = static_cast<WeekGridDraftHandle*>(widget());
        if (name == increaseAction())
            handle->nudge(1);
        else if (name == decreaseAction())
            handle->nudge(-1);
        else
            QAccessibleWidget::doAction(name);
    }
};

// Qt calls this with the class names of any object it needs an interface for, so it must answer
// null for all but a draft's handle. Null also lets Qt fall back to the plain widget interface for
// a card's grip. The string has to match the class's name.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    if (className != QLatin1String("WeekGridDraftHandle") || !object || !object->isWidgetType())
        return nullptr;
    auto* handle = static_cast<WeekGridDraftHandle*>(object);
    if (handle->of() == WeekGridDraftHandle::Of::draft)
        return new Accessible(handle);
    return nullptr;
}

}  // namespace week_grid_draft_handle

WeekGridDraftHandle::WeekGridDraftHandle(CalendarInterval::Edge edge, QWidget* parent, Of of)
    : QWidget(parent), edge_(edge), of_(of)
{
    // A static local runs its initialiser once, so further handles do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(&week_grid_draft_handle::accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
    const QString start = of == Of::draft ? QStringLiteral("calendar.draft.start") : QStringLiteral("calendar.resize.start");
    const QString end = of == Of::draft ? QStringLiteral("calendar.draft.end") : QStringLiteral("calendar.resize.end");
    setObjectName(edge == CalendarInterval::Edge::start ? start : end);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    retranslate();
}

void WeekGridDraftHandle::nudge(int steps)
{
    // Zero steps emit nothing; nudge(-1) on the start edge emits that edge with -1, a quarter hour
    // earlier.
    if (steps != 0)
        Q_EMIT nudged(edge_, steps);
}

void WeekGridDraftHandle::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void WeekGridDraftHandle::retranslate()
{
    if (of_ == Of::card)
        setAccessibleName(L10n::Calendar::Edit::resize());
    else
        setAccessibleName(edge_ == CalendarInterval::Edge::start ? L10n::Item::Card::from() : L10n::Item::Card::to());
}
