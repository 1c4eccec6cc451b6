#include "design-system/ui/EditorFocusKeys.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace editor_focus_keys {

#ifdef Q_OS_MACOS
constexpr Qt::KeyboardModifier control = Qt::MetaModifier;
#else
constexpr Qt::KeyboardModifier control = Qt::ControlModifier;
#endif

// Whether `object` is a text editor in which Tab types a tab.
bool takesTab(QObject* object)
{
    if (const auto* plain = qobject_cast<QPlainTextEdit*>(object))
        return !plain->tabChangesFocus() && !plain->isReadOnly();
    if (const auto* rich = qobject_cast<QTextEdit*>(object))
        return !rich->tabChangesFocus() && !rich->isReadOnly();
    return false;
}

// Moves the focus on from `widget` as Tab moves it from a control that
// does not take it: its container finds the next control in the window's
// chain (and a scroll area brings it into view). That step is protected in
// QWidget; it is named here through a class of ours.
struct FocusChain : QWidget {
    static bool step(QWidget* widget, bool next)
    {
        QWidget* container = widget->isWindow() ? nullptr : widget->parentWidget();
        return container && (container->*&FocusChain::focusNextPrevChild)(next);
    }
};

} // namespace editor_focus_keys

void EditorFocusKeys::install()
{
    static QPointer<EditorFocusKeys> installed;
    QCoreApplication* application = QCoreApplication::instance();
    if (installed || !application)
        return;
    installed = new EditorFocusKeys(application);
    application->installEventFilter(installed);
}

bool EditorFocusKeys::eventFilter(QObject* watched, QEvent* event)
{
    using namespace editor_focus_keys;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || modifiers != control || !takesTab(watched))
        return false;
    const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    return FocusChain::step(static_cast<QWidget*>(watched), next);
}
