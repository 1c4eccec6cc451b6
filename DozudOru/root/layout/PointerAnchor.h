#pragma once

#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QMargins>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>

class QScrollArea;

// Keeps the part of a scrolled column that the pointer rests on where it
// stands while something above it comes or goes (a card that shows, a hint
// that leaves), so that a second click lands where the first one did. The
// list scrolls by the change; what the scroll cannot take up (its top
// reached, or too little below) is held as blank room at the column's top
// or bottom until the pointer leaves the list.
//
// The part is the one the pointer lay over as the change began, read from
// where the parts stood before it (or the first part below, when the
// pointer lay between two); when that part goes in the change itself (the
// last task of a card completed), the next part below that stays takes its
// place. A part is held only once the user has pressed or typed somewhere
// in the program since the list came on screen: a pointer merely resting
// there while the screen fills (at a start) leaves the column to lay itself
// out. A window that comes over the list (a sheet, a menu) is no leaving:
// the row stays held for when it goes. The column's direct children are the
// parts; its layout's margins hold the room.
class PointerAnchor : public QObject {
    Q_OBJECT
public:
    explicit PointerAnchor(QScrollArea* area);

    // The column's own margins, around the room held: a column that changes
    // them sets them here, not on its layout, so that a hold keeps them.
    void setMargins(const QMargins& margins);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where a part stood, and whether it showed.
    struct Place {
        QPointer<QWidget> part;
        QRect rect;
        bool shown = false;
    };

    void watch(QObject* child);
    void placed(QWidget* part, QEvent::Type type);
    void removed(const QObject* child);
    void beginChange();
    void choose();
    void takeNext();
    bool pointerOver() const;
    bool settling() const { return laying_ || belowQueued_ || reaching_; }
    void follow();
    void holdBelow();
    void hold(int above, int below);
    void release();
    void scrollTo(int value);

    QScrollArea* area_;
    QPointer<QWidget> column_;
    QMargins margins_;
    int above_ = 0;
    int below_ = 0;
    // Where every part stands now, and where they stood as this turn's
    // change began.
    // Keyed by the part as an object: one that is going is no widget any more.
    QHash<const QObject*, Place> places_;
    QHash<const QObject*, Place> before_;
    bool changing_ = false;
    // The part followed (its key stays when it goes), and where in the list
    // it is to stay.
    QPointer<QWidget> anchor_;
    const QObject* anchorKey_ = nullptr;
    int anchorTop_ = 0;
    int anchorAt_ = 0;
    // Held room waits for the column's layout: meanwhile the part keeps
    // being followed, wherever the pointer lies.
    bool laying_ = false;
    bool belowQueued_ = false;
    // Room was held below and the bar's range has yet to reach the place.
    bool reaching_ = false;
    int reachedMax_ = 0;
    bool scrolling_ = false;
    // The user pressed or typed in the program since the list came on screen.
    bool armed_ = false;
};
