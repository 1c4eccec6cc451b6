#include "platform/async/AfterFirstPaint.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

namespace after_first_paint {

struct Queued {
    QPointer<QObject> context;
    std::function<void()> work;
};

bool waiting = false;
QList<Queued>& queue()
{
    static QList<Queued> queued;
    return queued;
}

void runQueued()
{
    waiting = false;
    const QList<Queued> due = std::exchange(queue(), {});
    for (const Queued& queued : due) {
        if (queued.context)
            queued.work();
    }
}

}  // namespace after_first_paint

void AfterFirstPaint::beginWaiting()
{
    after_first_paint::waiting = true;
    static bool runsAtQuit = false;
    if (QCoreApplication* app = QCoreApplication::instance(); app && !std::exchange(runsAtQuit, true))
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, &after_first_paint::runQueued);
}

void AfterFirstPaint::painted()
{
    if (!after_first_paint::waiting)
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), &after_first_paint::runQueued);
}

void AfterFirstPaint::run(QObject* context, std::function<void()> work)
{
    if (!after_first_paint::waiting) {
        work();
        return;
    }
    after_first_paint::queue().append({QPointer<QObject>(context), std::move(work)});
}

bool AfterFirstPaint::isWaiting()
{
    return after_first_paint::waiting;
}
