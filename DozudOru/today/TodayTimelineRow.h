#pragma once

#include "ZazorKit/calendar/TodayTimeline.h"

#include <QtWidgets/QAbstractButton>

// One row of the Today timeline: a bar in the row's hue at its leading
// edge, the title (struck through when done) over the time and where it
// comes from, and a badge ("Now", "in 5 min") at the trailing end. The
// background is the hue, faint, or the surface for a done row.
//
//   | bar | 10 | title                      | badge |
//   |     |    | time · calendar or space   |       |
class TodayTimelineRow : public QAbstractButton {
    Q_OBJECT
public:
    TodayTimelineRow(TodayTimeline::Entry entry, QString detail, qint64 hue, QString badge, QWidget* parent = nullptr);

    const TodayTimeline::Entry& entry() const { return entry_; }
    const QString& badge() const { return badge_; }
    const QString& detail() const { return detail_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TodayTimeline::Entry entry_;
    QString detail_;
    qint64 hue_;
    QString badge_;
};
