#include "design-system/ui/BackKeys.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QWidget>

BackKeys::BackKeys(QWidget* area, std::function<bool()> back) : QObject(area), area_(area), back_(std::move(back))
{
    area_->installEventFilter(this);
}

bool BackKeys::isBackKey(int key, Qt::KeyboardModifiers modifiers)
{
    modifiers &= ~Qt::KeypadModifier;
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key)));
    const QList<QKeySequence> backs = QKeySequence::keyBindings(QKeySequence::Back);
    return backs.contains(pressed);
}

bool BackKeys::eventFilter(QObject* watched, QEvent* event)
{
    // A key press reaches the area itself only when nothing inside took it.
    if (watched == area_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A copy: going back may disarm these keys meanwhile.
        const std::function<bool()> back = back_;
        if (isBackKey(key->key(), key->modifiers()) && back && back())
            return true;
    }
    return QObject::eventFilter(watched, event);
}
