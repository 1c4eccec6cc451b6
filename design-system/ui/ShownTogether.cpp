#include "design-system/ui/ShownTogether.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

namespace shown_together {

// Not shown yet, and not hidden on purpose: what Qt would show by itself.
bool waitsToShow(const QWidget* widget, const QWidget* parent)
{
    return widget && widget->parentWidget() == parent && widget->isHidden()
        && !widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// The widgets a parent shows on its next turn.
class Batch : public QObject {
public:
    explicit Batch(QWidget* parent) : QObject(parent), parent_(parent)
    {
        setObjectName(QStringLiteral("shown-together"));
        QMetaObject::invokeMethod(this, [this] { flush(); }, Qt::QueuedConnection);
    }
    void add(QWidget* widget) { widgets_.append(widget); }

private:
    void flush()
    {
        QList<QWidget*> widgets;
        for (const QPointer<QWidget>& widget : std::as_const(widgets_))
            if (widget)
                widgets.append(widget);
        // Gone first: a widget shown now may start the next batch.
        setParent(nullptr);
        deleteLater();
        ShownTogether::show(parent_, widgets);
    }

    QWidget* parent_;
    QList<QPointer<QWidget>> widgets_;
};

}  // namespace shown_together

void ShownTogether::add(QWidget* parent, QWidget* widget)
{
    if (!parent || !widget)
        return;
    auto* batch = static_cast<shown_together::Batch*>(
        parent->findChild<QObject*>(QStringLiteral("shown-together"), Qt::FindDirectChildrenOnly));
    if (!batch)
        batch = new shown_together::Batch(parent);
    batch->add(widget);
}

void ShownTogether::show(QWidget* parent, const QList<QWidget*>& widgets)
{
    QLayout* layout = parent ? parent->layout() : nullptr;
    if (!layout || !parent->isVisible())
        return;
    QList<QWidget*> showing;
    for (QWidget* widget : widgets)
        if (shown_together::waitsToShow(widget, parent))
            showing.append(widget);
    if (showing.isEmpty())
        return;
    const QMargins margins = layout->contentsMargins();
    const int width = qMax(parent->contentsRect().width() - margins.left() - margins.right(), 0);
    const bool enabled = layout->isEnabled();
    layout->setEnabled(false);
    for (QWidget* widget : std::as_const(showing)) {
        widget->resize(width, widget->height());
        widget->show();
    }
    layout->setEnabled(enabled);
    layout->invalidate();
    // The one pass Qt makes for each show: every layout up to the window.
    for (QWidget* at = parent; at && at->isVisible() && at->layout(); at = at->parentWidget()) {
        at->layout()->activate();
        if (at->isWindow())
            break;
    }
}
