#include "platform/async/AfterFirstPaint.h"

#include "platform/async/OneATurn.h"
#include "platform/async/QuitEnd.h"
#include "platform/async/SharedOutcome.h"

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

QList<Queued>& nextWork()
{
    static QList<Queued> queued;
    return queued;
}

void release();

// Takes the first piece whose context lives off `queue` and runs it.
bool runFirst(QList<Queued>& queue)
{
    while (!queue.isEmpty()) {
        const Queued next = queue.takeFirst();
        if (next.context) {
            next.work();
            return true;
        }
    }
    return false;
}

// What the first frame left out of the window comes first, then what the
// start held, then what waited for a window; a program that began waiting
// again holds what is left for its paint.
bool runNext()
{
    return (painted && runFirst(nextWork())) || (!held && runFirst(heldWork())) || (painted && runFirst(laterWork()));
}

bool pending()
{
    return (painted && !nextWork().isEmpty()) || (!held && !heldWork().isEmpty())
           || (painted && !laterWork().isEmpty());
}

// One piece a turn, each asking for the turn of the next: the work that
// waited for the first frame (the store's writes and counts, a long list's
// first page, the keychain, the world's first frame) would otherwise hold
// the window up all in one turn, right after that frame. The turns are
// shared with the window's own pieces (OneATurn), so that a piece of this
// work and one of the window's never share a turn, nor one with the paint.
void pumpNext()
{
    runNext();
    pumping = pending();
    if (pumping)
        OneATurn::run(QCoreApplication::instance(), &pumpNext);
}

void pump()
{
    if (std::exchange(pumping, true))
        return;
    OneATurn::run(QCoreApplication::instance(), &pumpNext);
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
    // The first piece in this turn; the later work a turn later still, so
    // that a quit the paint asked for comes first.
    if (!runFirst(nextWork()))
        runFirst(heldWork());
    if (pending())
        pump();
}

// What the start held is still done; what waited for a window is not.
void quitting()
{
    held = false;
    laterWork().clear();
    nextWork().clear();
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
    if (!application || state::releasePosted
        || (!state::held && state::painted && state::laterWork().isEmpty() && state::nextWork().isEmpty()))
        return;
    state::releasePosted = true;
    QTimer::singleShot(0, application, &after_first_paint::release);
}

void AfterFirstPaint::run(QObject* context, std::function<void()> work)
{
    namespace state = after_first_paint;
    // Behind what the start held while that still runs, in the order given.
    if (!state::held && state::heldWork().isEmpty()) {
        work();
        return;
    }
    state::heldWork().append({QPointer<QObject>(context), std::move(work)});
    if (!state::held)
        state::pump();
}

namespace after_first_paint {

void queue(QList<Queued>& queue, QObject* context, std::function<void()> work)
{
    if (!QCoreApplication::instance()) {
        QTimer::singleShot(0, context, std::move(work));
        return;
    }
    queue.append({QPointer<QObject>(context), std::move(work)});
    if (painted)
        pump();
    else
        startWatching();
}

}  // namespace after_first_paint

void AfterFirstPaint::later(QObject* context, std::function<void()> work)
{
    after_first_paint::queue(after_first_paint::laterWork(), context, std::move(work));
}

void AfterFirstPaint::next(QObject* context, std::function<void()> work)
{
    after_first_paint::queue(after_first_paint::nextWork(), context, std::move(work));
}

bool AfterFirstPaint::isWaiting()
{
    return after_first_paint::held;
}

bool AfterFirstPaint::hasPainted()
{
    return after_first_paint::painted;
}

QCoro::Task<> AfterFirstPaint::firstFrame()
{
    if (!isWaiting())
        co_return;
    // The context drops the queued piece if the waiting task goes first.
    QObject context;
    SharedOutcome<bool> painted;
    later(&context, [painted]() mutable { painted.resolve(true); });
    // Later work never runs at quit: the quit ends this wait.
    const QuitEnd::Id atQuit = QuitEnd::add([painted]() mutable { painted.resolve(false); });
    co_await painted;
    QuitEnd::remove(atQuit);
}
