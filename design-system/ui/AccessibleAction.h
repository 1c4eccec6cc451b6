#pragma once

#include <QtCore/QString>

#include <functional>

// A named action that assistive technologies offer on an element (a screen
// reader's list of actions), for what a touch screen's reader would offer
// and no pointer or key of the desktop runs.
struct AccessibleAction {
    QString name;
    std::function<void()> run;
};
