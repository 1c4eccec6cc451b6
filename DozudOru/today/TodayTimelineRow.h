#pragma once

#include "ZazorKit/calendar/TodayTimeline.h"

#include <QtWidgets/QAbstractButton>

class QPainter;

// One row of the Today timeline: a bar in the row's hue at its leading
// edge, the title (struck through when done) over the time and where it
// comes from, and a badge ("Now", "in 5 min") at the trailing end. The
// background is the hue, faint, or the surface for a done row.
//
//   | bar | 10 | title                      | badge |
//   |     |    | time · calendar or space   |       |
//
// On the Today board's card the row is plain: no bar and no fill, the
// badge as bold text, and a hairline under every row but the last.
class TodayTimelineRow : public QAbstractButton {
    Q_OBJECT
public:
    TodayTimelineRow(TodayTimeline::Entry entry, QString detail, qint64 hue, QString badge, QWidget* parent = nullptr);

    const TodayTimeline::Entry& entry() const { return entry_; }
    const QString& badge() const { return badge_; }
    const QString& detail() const { return detail_; }
    // The board's look, with or without the line under the row.
    void setOnBoard(bool showsDivider);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintList(QPainter& painter);
    void paintBoard(QPainter& painter);
    // The title over the detail line, between `left` and `right`.
    void paintTexts(QPainter& painter, int left, int top, int right);

    TodayTimeline::Entry entry_;
    QString detail_;
    qint64 hue_;
    QString badge_;
    bool onBoard_ = false;
    bool showsDivider_ = false;
};
