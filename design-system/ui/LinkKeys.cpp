/*
 * Watches a label for focus that arrives by Tab or Shift+Tab and answers with a second, made-up
 * key press of the same direction, which the label's own key handling turns into a move onto a
 * link.
 */
#include "design-system/ui/LinkKeys.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>

namespace link_keys {

class FirstLink final : public QObject {
public:
    // The label is the parent, so the filter lives and dies with it.
    explicit FirstLink(QLabel* label) : QObject(label) { label->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus from a click or a window coming to the front must not move the link.
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            return false;
        // Once the focus has settled: the label's own Tab moves from link to
        // link, from none onto the first (or, backwards, the last).
        const bool forward = reason == Qt::TabFocusReason;
        QMetaObject::invokeMethod(
            this,
            [label = QPointer<QObject>(watched), forward] {
                // The label may be deleted before the queued call runs.
                if (!label)
                    return;
                QKeyEvent key(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                              forward ? Qt::NoModifier : Qt::ShiftModifier);
                QCoreApplication::sendEvent(label, &key);
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace link_keys

void LinkKeys::apply(QLabel* label)
{
    new link_keys::FirstLink(label);
}
