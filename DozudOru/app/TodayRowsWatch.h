#pragma once

#include <QtCore/QObject>

// For the start-up benchmark's start a user waits for: sees Today's list
// paint the day (its first card or section of task rows, or the card in
// their place when the day has none) once its progress is gone, and tells
// FirstFrameReport on the next turn, when that frame is on screen.
// Installed only when the benchmark asks; it removes itself once it has
// told.
class TodayRowsWatch : public QObject {
public:
    explicit TodayRowsWatch(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class QWidget;

namespace today_rows_watch {

// Whether a paint of `painted` puts the day of Today's list on screen.
bool showsDay(const QWidget* painted);

} // namespace today_rows_watch
