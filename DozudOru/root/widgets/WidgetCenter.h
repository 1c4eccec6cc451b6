#pragma once

#include <QtCore/QObject>

// Tells the widgets that their data changed. The widget host reads the
// exchange file itself and follows it as it changes; this object is the
// one place where the application asks for a reload, and counts the asks
// so that a test can see whether a write led to one.
class WidgetCenter : public QObject {
    Q_OBJECT
public:
    static WidgetCenter& shared();

    void reloadAllTimelines();
    int reloads() const { return reloads_; }

Q_SIGNALS:
    void timelinesReloaded();

private:
    int reloads_ = 0;
};
