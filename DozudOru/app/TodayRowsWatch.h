#pragma once

#include <QtCore/QObject>

// For the start-up benchmark's start a user waits for: sees Today's list
// paint its first section (a row of the day, the first-task guide, any
// section but the world card, which shows before the list has loaded) once
// its progress is gone, and tells FirstFrameReport on the next turn, when
// that frame is on screen. Installed only when the benchmark asks; it
// removes itself once it has told.
class TodayRowsWatch : public QObject {
public:
    explicit TodayRowsWatch(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
