/*
 * Marks a widget with a kind of silence in a dynamic property, and lets an accessibility factory
 * choose the widget's interface from that mark. The public functions all go through mark(), which
 * installs the factory on first use. Qt keeps the interface it gets for an object, so a mark set
 * after the first query would not change the answer.
 */
#include "design-system/ui/AccessibleSilence.h"

#include <QtCore/QEvent>
#include <QtCore/QVariant>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QWidget>

namespace accessible_silence {

constexpr char property[] = "zazor.accessibleSilence";
// none must stay 0: an unmarked widget has no such property, and the missing value converts to 0.
enum class Kind { none = 0, whole = 1, children = 2, whileHidden = 3 };

class Silent final : public QAccessibleWidget {
public:
    Silent(QWidget* widget, Kind kind)
        : QAccessibleWidget(widget, kind == Kind::whole ? QAccessible::Graphic : QAccessible::StaticText), kind_(kind)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Only the whole kind is hidden itself; the children kind stays visible so that its own
        // name can still be read.
        if (kind_ == Kind::whole)
            state.invisible = true;
        return state;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

private:
    Kind kind_;
};

class SilentWhileHidden final : public QAccessibleWidget {
public:
    explicit SilentWhileHidden(QWidget* widget) : QAccessibleWidget(widget) {}

    int childCount() const override { return shown() ? QAccessibleWidget::childCount() : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return shown() ? QAccessibleWidget::child(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return shown() ? QAccessibleWidget::indexOfChild(child) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return shown() ? QAccessibleWidget::childAt(x, y) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return shown() ? QAccessibleWidget::focusChild() : nullptr;
    }

private:
    // Read on every call, so one interface serves both states. isVisible() is also false while an
    // ancestor is hidden.
    bool shown() const { return widget()->isVisible(); }
};

// Tells screen readers that a panel's children came or went with it.
class ShowWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            QAccessibleEvent changed(watched, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&changed);
        }
        // Never consumes the event: the widget still handles its own show or hide.
        return false;
    }
};

QAccessibleInterface* made(QWidget* widget, Kind kind)
{
    switch (kind) {
    case Kind::none:
        return nullptr;
    case Kind::whileHidden:
        return new SilentWhileHidden(widget);
    case Kind::whole:
    case Kind::children:
        return new Silent(widget, kind);
    }
    // Reached when the property holds a number outside the enum; the widget then counts as
    // unmarked.
    return nullptr;
}

void mark(QWidget* widget, Kind kind)
{
    // A function-local static runs its initialiser once, so later marks skip straight to setting
    // the property.
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (!object->isWidgetType())
                return nullptr;
            // For an unmarked widget this gives null, which lets Qt go on to its other factories.
            return made(static_cast<QWidget*>(object), Kind(object->property(property).toInt()));
        });
        return true;
    }();
    (void)installed;
    widget->setProperty(property, int(kind));
}

}  // namespace accessible_silence

void AccessibleSilence::apply(QWidget* widget)
{
    accessible_silence::mark(widget, accessible_silence::Kind::whole);
}

void AccessibleSilence::ofChildren(QWidget* widget)
{
    accessible_silence::mark(widget, accessible_silence::Kind::children);
}

void AccessibleSilence::whileHidden(QWidget* widget)
{
    accessible_silence::mark(widget, accessible_silence::Kind::whileHidden);
    // The widget owns the watch, so the filter goes when it does. Each call adds another watch,
    // and with it another reorder event per show or hide.
    widget->installEventFilter(new accessible_silence::ShowWatch(widget));
}
