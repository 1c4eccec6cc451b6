#pragma once

#include <QtCore/QMargins>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QScrollArea;

// Keeps the part of a scrolled column that the pointer rests on where it
// stands while something above it comes or goes (a card that shows, a hint
// that leaves), so that a second click lands where the first one did. The
// list scrolls by the change; what the scroll cannot take up (its top
// reached, or too little below) is held as blank room at the column's top
// or bottom until the pointer leaves the list. Only a pointer that has
// pressed in the list since it came in holds a part: one merely resting
// there while the screen fills (at a start) leaves the column to lay
// itself out. The column's direct children are the parts; its layout's
// margins hold the room.
class PointerAnchor : public QObject {
    Q_OBJECT
public:
    explicit PointerAnchor(QScrollArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* child);
    void moved(QWidget* part, int fromY);
    void follow();
    void holdBelow();
    void hold(int above, int below);
    void release();
    void scrollTo(int value);
    bool following() const { return anchor_ && (thisTurn_ || laying_); }

    QScrollArea* area_;
    QPointer<QWidget> column_;
    QMargins margins_;
    int above_ = 0;
    int below_ = 0;
    // The part followed, and where in the list it is to stay.
    QPointer<QWidget> anchor_;
    int anchorAt_ = 0;
    // Whether the part was taken up this turn, and whether held room waits
    // for the column's layout: meanwhile its moves are followed, whatever
    // the pointer lies over.
    bool thisTurn_ = false;
    bool laying_ = false;
    bool belowQueued_ = false;
    // Room was held below and the bar's range has yet to reach the place.
    bool reaching_ = false;
    int reachedMax_ = 0;
    bool scrolling_ = false;
    // A press in the list since the pointer last came in.
    bool pressed_ = false;
};
