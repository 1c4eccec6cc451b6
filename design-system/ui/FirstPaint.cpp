#include "design-system/ui/FirstPaint.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <utility>
#include <vector>

namespace first_paint {

struct Waiting {
    QPointer<QObject> context;
    std::function<void()> work;
};

// Watches the application's events for the first paint of a window, then
// hands what waits to the event loop and removes itself.
class Watch : public QObject {
public:
    explicit Watch(QCoreApplication* application) : QObject(application)
    {
        application->installEventFilter(this);
        QTimer::singleShot(FirstPaint::fallbackMs, this, &Watch::release);
    }

    void add(QObject* context, std::function<void()> work) { waiting_.push_back({context, std::move(work)}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Released a turn later, so that the frame is out (and a quit the
        // paint asked for comes first) before the waiting work starts.
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            seen_ = true;
            QTimer::singleShot(0, this, &Watch::release);
        }
        return false;
    }

private:
    void release();

    std::vector<Waiting> waiting_;
    bool seen_ = false;
};

bool painted = false;
Watch* watch = nullptr;

void Watch::release()
{
    if (painted)
        return;
    painted = true;
    QCoreApplication::instance()->removeEventFilter(this);
    for (Waiting& waiting : waiting_) {
        if (waiting.context)
            QTimer::singleShot(0, waiting.context, std::move(waiting.work));
    }
    waiting_.clear();
    watch = nullptr;
    deleteLater();
}

}  // namespace first_paint

namespace FirstPaint {

void after(QObject* context, std::function<void()> work)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (first_paint::painted || !application) {
        QTimer::singleShot(0, context, std::move(work));
        return;
    }
    if (!first_paint::watch)
        first_paint::watch = new first_paint::Watch(application);
    first_paint::watch->add(context, std::move(work));
}

bool happened()
{
    return first_paint::painted;
}

}  // namespace FirstPaint
