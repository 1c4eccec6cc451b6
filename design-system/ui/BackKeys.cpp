#include "design-system/ui/BackKeys.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

BackKeys::BackKeys(QWidget* area, std::function<bool()> back) : QObject(area), area_(area), back_(std::move(back))
{
    area_->installEventFilter(this);
}

bool BackKeys::isBackKey(int key, Qt::KeyboardModifiers modifiers)
{
    modifiers &= ~Qt::KeypadModifier;
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier)
        return true;
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key)));
    const QList<QKeySequence> backs = QKeySequence::keyBindings(QKeySequence::Back);
    return backs.contains(pressed);
}

namespace back_keys {

// A text field that holds something the user typed.
bool holdsText(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->text().isEmpty();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->document()->isEmpty();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->document()->isEmpty();
    return false;
}

} // namespace back_keys

bool BackKeys::eventFilter(QObject* watched, QEvent* event)
{
    // A key press reaches the area itself only when nothing inside took it.
    if (watched == area_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Escape first leaves a field with text in it, so that a stray press
        // does not take the text away with the screen; the next one goes back.
        QWidget* focus = QApplication::focusWidget();
        if (key->key() == Qt::Key_Escape && focus && area_->isAncestorOf(focus) && back_keys::holdsText(focus)) {
            area_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // A copy: going back may disarm these keys meanwhile.
        const std::function<bool()> back = back_;
        if (isBackKey(key->key(), key->modifiers()) && back && back())
            return true;
    }
    return QObject::eventFilter(watched, event);
}
