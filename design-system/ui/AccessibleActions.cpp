/*
 * Gives widgets and item views named accessibility actions and serves them through Qt's accessible
 * interfaces. The setters store a callback in a child object that a dynamic property on the widget
 * points to, and the first setter call registers a factory with QAccessible. When an interface is
 * requested, that factory looks up the same property and picks the class to create. Names and runs
 * go back through the stored callbacks, so no list of actions is cached here.
 */
#include "design-system/ui/AccessibleActions.h"

#include "design-system/ui/ActionRowsAccessible.h"

#include <QtCore/QVariant>
#include <QtGui/QAccessible>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QWidget>

namespace accessible_actions {

constexpr const char* property = "zazorAccessibleActions";

// What a widget was given, kept as its child so that it goes with it.
class Holder : public QObject {
public:
    explicit Holder(QWidget* widget) : QObject(widget) {}

    AccessibleActions::Actions actions;
    AccessibleActions::RowActions rows;
};

Holder* holderOf(const QObject* object)
{
    // A widget never given actions has no such property; the invalid variant yields a null
    // pointer, which the cast passes on as null. Holder has no Q_OBJECT, so qobject_cast could not
    // be used.
    return dynamic_cast<Holder*>(object->property(property).value<QObject*>());
}

Holder* holderFor(QWidget* widget)
{
    // Reusing the holder lets a view carry both callbacks: setting one leaves the other in place.
    if (Holder* held = holderOf(widget))
        return held;
    auto* made = new Holder(widget);
    widget->setProperty(property, QVariant::fromValue<QObject*>(made));
    return made;
}

// A widget as any other, with its named actions after those every widget
// has.
class WidgetAccessible : public QAccessibleWidget {
public:
    explicit WidgetAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        for (const AccessibleAction& action : AccessibleActions::of(widget()))
            names << action.name;
        return names;
    }
    void doAction(const QString& name) override
    {
        // The widget's own actions are tried first, so one sharing a built-in name hides the
        // built-in.
        if (!AccessibleActions::run(AccessibleActions::of(widget()), name))
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    // Asked once per class of the object, most derived first: the answer
    // is the object's own.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    const Holder* held = holderOf(object);
    // Null leaves the object to the other factories and Qt's default.
    if (!held)
        return nullptr;
    if (auto* view = qobject_cast<QAbstractItemView*>(object); view && held->rows)
        return new ActionRowsAccessible(view);
    return new WidgetAccessible(static_cast<QWidget*>(object));
}

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&interfaceFor);
        return true;
    }();
    (void)installed;
}

} // namespace accessible_actions

namespace AccessibleActions {

void set(QWidget* widget, Actions actions)
{
    accessible_actions::install();
    accessible_actions::holderFor(widget)->actions = std::move(actions);
}

void setRows(QAbstractItemView* view, RowActions actions)
{
    accessible_actions::install();
    accessible_actions::holderFor(view)->rows = std::move(actions);
}

QList<AccessibleAction> of(const QWidget* widget)
{
    const accessible_actions::Holder* held = widget ? accessible_actions::holderOf(widget) : nullptr;
    // The holder may exist with this callback empty, when only row actions were set.
    return held && held->actions ? held->actions() : QList<AccessibleAction>();
}

QList<AccessibleAction> ofRow(const QAbstractItemView* view, const QModelIndex& row)
{
    const accessible_actions::Holder* held = view ? accessible_actions::holderOf(view) : nullptr;
    return held && held->rows && row.isValid() ? held->rows(row) : QList<AccessibleAction>();
}

bool run(const QList<AccessibleAction>& actions, const QString& name)
{
    // With duplicate names the first match wins; true means found, even if its callback is empty.
    for (const AccessibleAction& action : actions) {
        if (action.name == name) {
            if (action.run)
                action.run();
            return true;
        }
    }
    return false;
}

} // namespace AccessibleActions
