#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>

class Clock;
class QWidget;

// The rise window of a list: each time the list's container comes on
// screen, the rows that appear within the next second rise into place one
// after another (RiseIn); rows that appear later (a scroll, a new item, a
// later sync) are shown at once.
class RiseWindow : public QObject {
    Q_OBJECT
public:
    // Attaches a window to the container; the system clock unless one is given.
    static RiseWindow* install(QWidget* container, Clock* clock = nullptr);
    // The window of the nearest container above the widget (itself included),
    // if any.
    static RiseWindow* enclosing(const QWidget* widget);

    // End of the current rise period; the distant past until the container
    // first appears.
    const QDateTime& until() const { return until_; }
    Clock& clock() const { return clock_; }
    // Whether a row appearing now rises.
    bool isOpen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RiseWindow(QWidget* container, Clock& clock);

    Clock& clock_;
    QDateTime until_;
};
