#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>

class QWidget;

// Checks that every visible text of a shown screen stands out from what is
// behind it: the text colour against the background colour reaches 4.5:1,
// or 3:1 for large text (18 points, or 14 points at semibold or heavier;
// the program's points are logical pixels) and for icon glyphs. Disabled
// widgets are left out, as their dimming is meant.
//
// The text colour is the one the widget draws with: its palette's
// foreground role (a style sheet's colour lands there too), a push
// button's role colour under ZazorStyle, an item's foreground role in a
// view with a standard delegate. What is behind a text is the nearest
// widget, from the text's own widget up, that fills its background:
//   - a widget that declared its painted fill (PaintedFill: cards, tracks);
//   - a widget with autoFillBackground, or a style sheet with a
//     background, in its palette's background role;
//   - a control that fills itself: a line edit (Base), a push or tool
//     button that is not flat (its role fill, or Button), a picker (Button);
//   - else the window, in its palette's Window colour.
// A fill that is partly transparent is blended over what is behind it.
// Rows that a view's own delegate draws (items, chats, islands) are painted
// once into a PaintRecorder: each text is checked in the pen it was drawn
// with against the fills the delegate painted under it, over the colour
// behind the view. A widget that paints texts on shapes of its own declares
// each with what it painted behind it (PaintedTexts: the map's tags and
// boards) and is checked by that record. Other widgets that paint text in
// colours of their own without any of these (bubbles) are checked only as
// far as their labels go.
class ContrastCheck {
public:
    struct Finding {
        QString where; // object names from the screen down
        QString text;
        QColor ink;
        QColor behind;
        double ratio = 0;
        double needed = 0;
    };

    static QList<Finding> check(const QWidget* screen);

    // The contrast ratio of two opaque colours (1 to 21).
    static double ratio(const QColor& a, const QColor& b);
    // A colour, partly transparent or not, over an opaque one.
    static QColor over(const QColor& top, const QColor& bottom);
    // The colour behind a widget's own content.
    static QColor behind(const QWidget* widget);
};
