#include "design-system/ui/ShownTogether.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <utility>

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
    }
    void add(QWidget* widget) { widgets_.append(widget); }
    QWidget* parent() const { return parent_; }

    // The widgets still there; the batch goes, so that a widget shown now
    // starts the parent's next batch.
    QList<QWidget*> take()
    {
        QList<QWidget*> widgets;
        for (const QPointer<QWidget>& widget : std::as_const(widgets_))
            if (widget)
                widgets.append(widget);
        setParent(nullptr);
        deleteLater();
        return widgets;
    }

private:
    QWidget* parent_;
    QList<QPointer<QWidget>> widgets_;
};

// The batches of every parent made since the last flush, flushed together
// on the next turn: rows new to several cards of a column, and new sections
// of the column itself, lay the column out once, not once for each.
QList<QPointer<Batch>>& pending()
{
    static QList<QPointer<Batch>> batches;
    return batches;
}

bool flushQueued = false;

// Shows those of `widgets` that wait to show under `parent`, each first
// laid out at the width its layout gives it, while the layout stands
// aside; false when none did.
bool showAside(QWidget* parent, const QList<QWidget*>& widgets)
{
    QLayout* layout = parent ? parent->layout() : nullptr;
    if (!layout || !parent->isVisible())
        return false;
    QList<QWidget*> showing;
    for (QWidget* widget : widgets)
        if (waitsToShow(widget, parent))
            showing.append(widget);
    if (showing.isEmpty())
        return false;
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
    return true;
}

// The one pass Qt makes for each show: every layout from the parents up to
// the window, each once, the deepest first.
void layOutUp(const QList<QWidget*>& parents)
{
    QList<std::pair<int, QPointer<QWidget>>> chain;
    for (QWidget* parent : parents) {
        for (QWidget* at = parent; at && at->isVisible() && at->layout(); at = at->parentWidget()) {
            int depth = 0;
            for (const QWidget* above = at->parentWidget(); above; above = above->parentWidget())
                ++depth;
            if (std::none_of(chain.cbegin(), chain.cend(), [at](const auto& held) { return held.second == at; }))
                chain.append({depth, at});
            if (at->isWindow())
                break;
        }
    }
    std::stable_sort(chain.begin(), chain.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, widget] : std::as_const(chain))
        if (widget && widget->layout())
            widget->layout()->activate();
}

void flushAll()
{
    flushQueued = false;
    const QList<QPointer<Batch>> batches = std::exchange(pending(), {});
    QList<QWidget*> shown;
    for (const QPointer<Batch>& batch : batches) {
        if (!batch)
            continue;
        QWidget* parent = batch->parent();
        if (showAside(parent, batch->take()))
            shown.append(parent);
    }
    layOutUp(shown);
}

}  // namespace shown_together

void ShownTogether::add(QWidget* parent, QWidget* widget)
{
    namespace state = shown_together;
    if (!parent || !widget)
        return;
    auto* batch = static_cast<state::Batch*>(
        parent->findChild<QObject*>(QStringLiteral("shown-together"), Qt::FindDirectChildrenOnly));
    if (!batch) {
        batch = new state::Batch(parent);
        state::pending().append(batch);
        if (!std::exchange(state::flushQueued, true))
            QMetaObject::invokeMethod(QCoreApplication::instance(), &state::flushAll, Qt::QueuedConnection);
    }
    batch->add(widget);
}

void ShownTogether::show(QWidget* parent, const QList<QWidget*>& widgets)
{
    if (shown_together::showAside(parent, widgets))
        shown_together::layOutUp({parent});
}
