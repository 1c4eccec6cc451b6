#include "platform/async/AfterFirstPaint.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QWindow>

#include <utility>

namespace after_first_paint {

struct Queued {
    QPointer<QObject> context;
    std::function<void()> work;
};

// run() holds work (the program began waiting and no window painted yet).
bool held = false;
bool painted = false;
bool releasePosted = false;
// A turn of the event loop is asked for the next piece of later work.
bool pumping = false;

QList<Queued>& heldWork()
{
    static QList<Queued> queued;
    return queued;
}

QList<Queued>& laterWork()
{
    static QList<Queued> queued;
    return queued;
}

void release();

// Runs the first piece of later work whose context lives, and asks for a
// turn of its own for the next one: what a window waited for (a long list's
// first page, the keychain, the world's first frame) would otherwise hold
// the window up all in one turn, right after its first frame.
void pumpLater()
{
    QList<Queued>& queue = laterWork();
    // A program that began waiting again holds what is left for its paint.
    while (painted && !queue.isEmpty()) {
        const Queued next = queue.takeFirst();
        if (next.context) {
            next.work();
            break;
        }
    }
    pumping = painted && !queue.isEmpty();
    if (pumping)
        QTimer::singleShot(0, QCoreApplication::instance(), &pumpLater);
}

void pump()
{
    if (std::exchange(pumping, true))
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), &pumpLater);
}

// Watches the application's events for the first exposed window and gives
// up after the fallback time; it goes once the waiting ends. A widget window
// paints within its expose event, so the paint is taken as done on the turn
// after it: what the paint itself asked for (the report of the frame)
// comes before the work that waited for it.
class Watch : public QObject {
public:
    explicit Watch(QCoreApplication* application) : QObject(application)
    {
        application->installEventFilter(this);
        QTimer::singleShot(AfterFirstPaint::fallbackMs, this, &release);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() && static_cast<QWindow*>(watched)->isVisible())
            QTimer::singleShot(0, this, &AfterFirstPaint::painted);
        return false;
    }
};

QPointer<Watch> watch;

void startWatching()
{
    if (QCoreApplication* application = QCoreApplication::instance(); application && !watch)
        watch = new Watch(application);
}

void stopWatching()
{
    if (watch) {
        QCoreApplication::instance()->removeEventFilter(watch);
        watch->deleteLater();
    }
    watch = nullptr;
}

void release()
{
    releasePosted = false;
    held = false;
    painted = true;
    stopWatching();
    const QList<Queued> due = std::exchange(heldWork(), {});
    for (const Queued& queued : due) {
        if (queued.context)
            queued.work();
    }
    // A turn later still, so that the held work and a quit the paint asked
    // for come first.
    if (!laterWork().isEmpty())
        pump();
}

// What the start held is still done; what waited for a window is not.
void quitting()
{
    held = false;
    laterWork().clear();
    const QList<Queued> due = std::exchange(heldWork(), {});
    for (const Queued& queued : due) {
        if (queued.context)
            queued.work();
    }
}

}  // namespace after_first_paint

void AfterFirstPaint::beginWaiting()
{
    after_first_paint::held = true;
    after_first_paint::painted = false;
    after_first_paint::startWatching();
    static bool runsAtQuit = false;
    if (QCoreApplication* app = QCoreApplication::instance(); app && !std::exchange(runsAtQuit, true))
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, &after_first_paint::quitting);
}

void AfterFirstPaint::painted()
{
    namespace state = after_first_paint;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || state::releasePosted || (!state::held && state::painted && state::laterWork().isEmpty()))
        return;
    state::releasePosted = true;
    QTimer::singleShot(0, application, &after_first_paint::release);
}

void AfterFirstPaint::run(QObject* context, std::function<void()> work)
{
    if (!after_first_paint::held) {
        work();
        return;
    }
    after_first_paint::heldWork().append({QPointer<QObject>(context), std::move(work)});
}

void AfterFirstPaint::later(QObject* context, std::function<void()> work)
{
    if (!QCoreApplication::instance()) {
        QTimer::singleShot(0, context, std::move(work));
        return;
    }
    after_first_paint::laterWork().append({QPointer<QObject>(context), std::move(work)});
    if (after_first_paint::painted)
        after_first_paint::pump();
    else
        after_first_paint::startWatching();
}

bool AfterFirstPaint::isWaiting()
{
    return after_first_paint::held;
}

bool AfterFirstPaint::hasPainted()
{
    return after_first_paint::painted;
}
