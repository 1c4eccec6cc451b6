#include "design-system/ui/AccessibleSilence.h"

#include <QtCore/QVariant>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QWidget>

namespace accessible_silence {

constexpr char property[] = "zazor.accessibleSilence";
enum class Kind { none = 0, whole = 1, children = 2 };

class Silent final : public QAccessibleWidget {
public:
    Silent(QWidget* widget, Kind kind)
        : QAccessibleWidget(widget, kind == Kind::whole ? QAccessible::Graphic : QAccessible::StaticText), kind_(kind)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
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

void mark(QWidget* widget, Kind kind)
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (!object->isWidgetType())
                return nullptr;
            const auto kind = Kind(object->property(property).toInt());
            return kind == Kind::none ? nullptr : new Silent(static_cast<QWidget*>(object), kind);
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
