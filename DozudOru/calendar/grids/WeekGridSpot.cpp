/*
 * Gives something another widget paints an element of its own, so that the keyboard and assistive
 * technologies can reach it. The first spot constructed installs a factory with Qt, which hands
 * out an Accessible for a spot on request. Space and an assistive press both end in activate(),
 * which emits activated() while the spot has an action. Focus changes repaint the widget, since
 * its ring depends on nothing but hasFocus().
 */
#include "DozudOru/calendar/grids/WeekGridSpot.h"

#include "design-system/FocusRing.h"

#include <QtGui/QAccessible>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAccessibleWidget>

#include <algorithm>

namespace week_grid_spot {

// A button while the spot has an action (pressing it activates the spot),
// otherwise static text.
class Accessible : public QAccessibleWidget {
public:
    // The role is chosen once, when the interface is built, whereas actionNames() and doAction()
    // ask the spot again on each call.
    explicit Accessible(WeekGridSpot* spot)
        : QAccessibleWidget(spot, spot->actionable() ? QAccessible::Button : QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return spot()->accessibleValue();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (spot()->actionable())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && spot()->actionable())
            spot()->activate();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    WeekGridSpot* spot() const { return static_cast<WeekGridSpot*>(widget()); }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    if (className == QLatin1String("WeekGridSpot") && object && object->isWidgetType())
        return new Accessible(static_cast<WeekGridSpot*>(object));
    // Null lets Qt go on to other factories for classes this one does not handle.
    return nullptr;
}

} // namespace week_grid_spot

WeekGridSpot::WeekGridSpot(QWidget* parent) : QWidget(parent)
{
    // A local static initialises once per process, so a grid with hundreds of spots still
    // registers a single factory.
    static const bool installed = [] {
        QAccessible::installFactory(&week_grid_spot::accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void WeekGridSpot::setActionable(bool actionable)
{
    actionable_ = actionable;
    setFocusPolicy(actionable ? Qt::TabFocus : Qt::NoFocus);
}

void WeekGridSpot::activate()
{
    if (actionable_)
        Q_EMIT activated();
}

void WeekGridSpot::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        if (actionable_) {
            activate();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// What the spot stands for is painted by the area; only keyboard focus shows here.
void WeekGridSpot::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    QPainter p(this);
    // With no radius set, half the shorter side makes a capsule: a 40 by 6 spot gets a radius of
    // 3.
    FocusRing::paint(p, QRectF(rect()), radius_.value_or(std::min(width(), height()) / 2.0));
}

void WeekGridSpot::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void WeekGridSpot::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
