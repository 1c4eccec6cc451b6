#pragma once

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QTimer>

#include <chrono>

class QWidget;

// One timer per frame interval for every moving figure on screen: the
// figures of a window redraw together, in one paint of it, and show the
// same moment, so that two figures of the same kind move in step. The
// timer runs only while a figure is joined.
class FigureClock : public QObject {
    Q_OBJECT
public:
    static FigureClock& of(std::chrono::milliseconds interval);

    void join(QWidget* figure);
    void leave(QWidget* figure);
    bool holds(QWidget* figure) const { return figures_.contains(figure); }

    // Seconds since 2001-01-01 00:00 UTC, the time every moving figure is
    // drawn at.
    static double now();

private:
    explicit FigureClock(std::chrono::milliseconds interval);

    QTimer timer_;
    QSet<QWidget*> figures_;
};
