#pragma once

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QTimer>

#include <chrono>

class FigureView;

// One timer per frame interval for every moving figure on screen: the
// figures of a window redraw together, in one paint of it, and show the
// same moment, so that two figures of the same kind move in step. The
// timer runs only while a figure is joined, and wakes only for the frames
// at which one of them draws anew (a small mascot's slow breath changes
// its drawing a few times a second); a figure whose motion has come to
// rest leaves on its frame.
class FigureClock : public QObject {
    Q_OBJECT
public:
    static FigureClock& of(std::chrono::milliseconds interval);

    void join(FigureView* figure);
    void leave(FigureView* figure);
    bool holds(const FigureView* figure) const { return figures_.contains(const_cast<FigureView*>(figure)); }

    // Seconds since 2001-01-01 00:00 UTC, the time every moving figure is
    // drawn at.
    static double now();

private:
    FigureClock(std::chrono::milliseconds interval, QObject* parent);

    // Sleeps until the first frame at which a figure draws anew, a second
    // at most.
    void waitForChange(double now);

    std::chrono::milliseconds interval_;

    QTimer timer_;
    QSet<FigureView*> figures_;
};
