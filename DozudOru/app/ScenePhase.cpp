/*
 * Derives one phase from the session lock, the top-level windows and the application's focus, and
 * signals when it changes. Window events and focus changes are gathered into one reading at the
 * next turn of the event loop, while a lock change is read at once. The lock comes first: a locked
 * session is background even with a focused window.
 */
#include "DozudOru/app/ScenePhase.h"

#include "platform/power/SessionLock.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

ScenePhase& ScenePhase::shared()
{
    static ScenePhase phase;
    return phase;
}

ScenePhase::ScenePhase()
{
    // Windows shown, hidden, minimised or restored: each window's own
    // events, seen once for the whole program.
    qApp->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &ScenePhase::evaluateLater);
    setSessionLock(&SessionLock::system());
    phase_ = read();
}

void ScenePhase::setSessionLock(SessionLock* lock)
{
    // The old lock is disconnected first, so it can no longer trigger a reading; with a null lock,
    // windows and focus alone decide.
    if (lock_)
        disconnect(lock_, nullptr, this, nullptr);
    lock_ = lock;
    if (lock_)
        connect(lock_, &SessionLock::lockedChanged, this, &ScenePhase::evaluate);
    evaluate();
}

bool ScenePhase::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            evaluateLater();
        break;
    default:
        break;
    }
    return false;
}

void ScenePhase::evaluateLater()
{
    // A window that replaces another hides one and shows the other in the
    // same turn: the phase is read once both are done.
    if (pending_)
        return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the reading, so a window change made by a listener of `changed` can queue
        // another one.
        pending_ = false;
        evaluate();
    });
}

ScenePhase::Phase ScenePhase::read() const
{
    if (lock_ && lock_->locked())
        return Phase::background;
    bool onScreen = false;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        // Popups and tool tips have other window types, so one of them alone does not count as on
        // screen.
        if ((type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet) && window->isVisible() &&
            !window->isMinimized()) {
            onScreen = true;
            break;
        }
    }
    if (!onScreen)
        return Phase::background;
    return QGuiApplication::applicationState() == Qt::ApplicationActive ? Phase::active : Phase::inactive;
}

void ScenePhase::evaluate()
{
    const Phase now = read();
    if (now == phase_)
        return;
    // Stored before the signal, so listeners that ask `phase()` get the new value.
    phase_ = now;
    Q_EMIT changed(now);
}
