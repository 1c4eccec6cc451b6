#include "design-system/ui/FigureClock.h"

#include "design-system/ui/FigureView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <algorithm>

// The clocks go with the application, as its children: a clock the static
// table alone held was lost when the table went at exit, its timer with it.
FigureClock& FigureClock::of(std::chrono::milliseconds interval)
{
    static QHash<qint64, QPointer<FigureClock>> clocks;
    QPointer<FigureClock>& clock = clocks[interval.count()];
    if (!clock)
        clock = new FigureClock(interval, QCoreApplication::instance());
    return *clock;
}

FigureClock::FigureClock(std::chrono::milliseconds interval, QObject* parent) : QObject(parent), interval_(interval)
{
    timer_.setSingleShot(true);
    // It sleeps until the frame a figure changes at: a coarse timer's early
    // wake would find nothing changed yet.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // A figure coming to rest leaves the set on its frame.
        const QSet<FigureView*> moving = figures_;
        const double now = FigureClock::now();
        for (FigureView* figure : moving)
            figure->frame(now);
        waitForChange(now);
    });
}

void FigureClock::waitForChange(double now)
{
    if (figures_.isEmpty())
        return;
    const int most = int(std::max<qint64>(1, 1000 / std::max<qint64>(1, interval_.count())));
    int frames = most;
    for (const FigureView* figure : std::as_const(figures_))
        frames = std::min(frames, figure->framesUntilChange(now, frames));
    timer_.start(interval_ * frames);
}

void FigureClock::join(FigureView* figure)
{
    figures_.insert(figure);
    // A figure that joins draws on the next frame, whatever the others wait for.
    if (!timer_.isActive() || timer_.remainingTime() > interval_.count())
        timer_.start(interval_);
}

void FigureClock::leave(FigureView* figure)
{
    figures_.remove(figure);
    if (figures_.isEmpty())
        timer_.stop();
}

double FigureClock::now()
{
    static const qint64 reference = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    return double(QDateTime::currentMSecsSinceEpoch() - reference) / 1000.0;
}
