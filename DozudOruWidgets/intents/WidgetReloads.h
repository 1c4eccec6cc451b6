#pragma once

#include <QtCore/QObject>

// Asks every widget shown by this process to build its timeline again, as
// after an action recorded by one of them.
class WidgetReloads : public QObject {
    Q_OBJECT
public:
    static WidgetReloads& shared();
    void reloadAllTimelines() { Q_EMIT reloadRequested(); }

Q_SIGNALS:
    void reloadRequested();
};
