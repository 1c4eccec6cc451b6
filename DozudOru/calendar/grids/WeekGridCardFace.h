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

// The inside of one card of the week grid: its mark and its title broken
// into the lines that fit, prepared once when the cards are laid out, so
// that painting a card lays out no text. The card's place in the grid
// tells its time; the face carries none.
//
//   ┌─────────────────────┐
//   ▌[mark][★] Title that │   title lines: as many as the card holds, up to
//   ▌          wraps onto…│   its limit, the last one elided
//   └─────────────────────┘
class WeekGridCardFace {
public:
    // The width of the tint bar laid over a card's leading edge.
    static constexpr double barWidth = 3;
    // Around the face's content: above and below, and on either side (the
    // bar lies inside the leading padding).
    static constexpr double verticalPadding = 4;
    static constexpr double horizontalPadding = 6;
    // The face's text style.
    static QFont titleFont();

    // What a face is made from: one made from an equal source looks the same.
    struct Source {
        QSizeF size;
        QString title;
        // From the card's leading edge to its text, and from the text to
        // its trailing edge.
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
    // The text broken at word boundaries into at most `count` lines of
    // `width`; the last line takes the rest of the text, elided.
    static QStringList wrapped(const QString& text, const QFont& font, double width, int count);

    const Source& source() const { return source_; }
    // The title's lines as they are drawn, for tests.
    QStringList titleLines() const;

    // Draws the face in a card whose top left corner is `at`.
    void paint(QPainter& p, const QPointF& at, const QColor& text) const;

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

    // The frame local and outside cards share, so that both read as one
    // kind of card: `ground` filling the card's continuous outline, and a
    // hairline `border` inside its edge.
    static constexpr double radius = 6;
    static void paintFrame(QPainter& p, const QRectF& rect, const QColor& ground, const QColor& border);
    // A card's ground: the tint at `share` of its opacity laid on the
    // window's background, so that what lies under the card stays under it.
    static QColor ground(const QColor& tint, double share);

private:
    struct Line {
        QPointF at;
        QStaticText text;
    };
    struct Icon {
        QPointF at;
        QPixmap pixmap;
    };

    // The card's fill, bar, outlines and face, without the declined card's
    // fading.
    void paintChrome(QPainter& p, const QRectF& rect, const Chrome& chrome) const;
    static void paintBorder(QPainter& p, const QRectF& rect, const QColor& border);
    void placeIcons(QPointF& at, double size, double devicePixelRatio);
    void placeTitle(const QPointF& at, double width, int lines);

    Source source_;
    QFont titleFont_;
    // From a title line's top to its strike-out line.
    double strikeY_ = 0;
    QList<Icon> icons_;
    QList<Line> title_;
};
