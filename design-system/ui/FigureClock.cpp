#include "design-system/ui/FigureClock.h"

#include "design-system/ui/FigureView.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>

FigureClock& FigureClock::of(std::chrono::milliseconds interval)
{
    static QHash<qint64, FigureClock*> clocks;
    FigureClock*& clock = clocks[interval.count()];
    if (!clock)
        clock = new FigureClock(interval);
    return *clock;
}

FigureClock::FigureClock(std::chrono::milliseconds interval)
{
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // A figure coming to rest leaves the set on its frame.
        const QSet<FigureView*> moving = figures_;
        const double now = FigureClock::now();
        for (FigureView* figure : moving)
            figure->frame(now);
    });
}

void FigureClock::join(FigureView* figure)
{
    figures_.insert(figure);
    if (!timer_.isActive())
        timer_.start();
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
