#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPixmap>
#include <QtGui/QStaticText>

class QPainter;

// The inside of one card of the week grid: its mark, its title broken into
// the lines that fit and its time label, prepared once when the cards are
// laid out, so that painting a card lays out no text.
//
//   ┌─────────────────────┐
//   ▌[mark][★] Title that │   title lines: as many as fit above the time,
//   ▌          wraps onto…│   the last one elided
//   ▌          09:00–10:30│   time: its own line when the card is tall
//   └─────────────────────┘   enough, else before the title on one line
//
// A time too wide for the card gives way to its start; a card too narrow
// for time and title on one line shows its title alone.
class WeekGridCardFace {
public:
    // The width of the tint bar on a card's leading edge.
    static constexpr double barWidth = 3;

    // What a face is made from: one made from an equal source looks the same.
    struct Source {
        QSizeF size;
        QString title;
        QString time;
        // The time shown where the whole time does not fit: its start.
        QString shortTime;
        // From the card's leading edge to its text.
        double inset = 0;
        int maxTitleLines = 2;
        // A mark's symbol and colour, empty without a mark.
        QString mark;
        QColor markColor;
        bool important = false;
        QColor importantColor;
        bool struckOut = false;
        bool operator==(const Source&) const = default;
        // A declined invitation's icons lose their colour with the card's.
        void withoutColour(bool declined);
    };

    WeekGridCardFace() = default;
    static WeekGridCardFace make(const Source& source, double devicePixelRatio);

    const Source& source() const { return source_; }
    // The title's lines and the time as they are drawn, for tests.
    QStringList titleLines() const;
    QString timeShown() const { return timeShown_ ? time_.text() : QString(); }

    // Draws the face in a card whose top left corner is `at`.
    void paint(QPainter& p, const QPointF& at, const QColor& text, const QColor& muted) const;

    // How a local entry's card is drawn around its face: the same in the
    // timed area and in the all-day row.
    struct Chrome {
        QColor tint;
        // The tint as a bar along the leading edge.
        bool bar = false;
        bool done = false;
        bool declined = false;
        bool selected = false;
    };
    // Draws the card of a local entry with this face in `rect`.
    void paintCard(QPainter& p, const QRectF& rect, const Chrome& chrome) const;

private:
    struct Line {
        QPointF at;
        QStaticText text;
    };
    struct Icon {
        QPointF at;
        QPixmap pixmap;
    };

    void placeIcons(QPointF& at, double size, double devicePixelRatio);
    void placeTitle(const QPointF& at, double width, int lines);
    // The whole time where it fits in `width`, else its start.
    QString fitted(double width) const;

    Source source_;
    QFont titleFont_;
    QFont timeFont_;
    // From a title line's top to its strike-out line.
    double strikeY_ = 0;
    QList<Icon> icons_;
    QList<Line> title_;
    QStaticText time_;
    QPointF timeAt_;
    bool timeShown_ = false;
};
