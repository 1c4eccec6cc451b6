#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

class QAbstractScrollArea;
class QWidget;

// How far down a run of rows in the Today column is to be made: as far as
// the scroll area around it shows, and half a screen beyond. It tells
// `grew` whenever that may have moved on (a scroll, the viewport or the
// rows resized or moved, the rows put elsewhere), and asks for the rows of
// a run handed over in part a page beyond the reach, so that a scroll asks
// seldom. The rows' owner keeps the rows further down as blank space.
class TodayRowsReach : public QObject {
    Q_OBJECT
public:
    TodayRowsReach(QWidget* rows, std::function<void()> grew);

    // How many rows of `all` reach that far, `made` of them made already
    // and ending at `madeBottom` (in the rows' coordinates), those beyond at
    // `rowHeight` each: every row without a scroll area, the made ones
    // before a row's height is known.
    qsizetype rowsInReach(qsizetype made, int madeBottom, int rowHeight, qsizetype all) const;
    // Asks `reveal` for the run's first rows up to a page beyond `reach`
    // when the reach passes the `handed` rows of `total`, once for each
    // further reach.
    void askBeyond(qsizetype reach, qsizetype handed, qsizetype total, const std::function<void(qsizetype)>& reveal);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchScrollArea();
    // The scroll area while it is whole: none once its destruction began.
    QAbstractScrollArea* area() const;

    QWidget* rows_;
    std::function<void()> grew_;
    // Held as objects: read while the area is being destroyed (its
    // children's events), a pointer of its own type would name an object
    // that no longer is one.
    QPointer<QObject> area_;
    QPointer<QObject> viewport_;
    // The most rows asked for.
    qsizetype asked_ = 0;
};
