#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

class QPainter;
class QWidget;

// The texts a widget paints on shapes of its own (a map's name tags and
// boards, drawn into pictures it keeps), each with its ink and the colour it
// painted behind it, recorded on the widget so that checks of the text know
// them as they know a label's. The record says what was painted last; a
// widget declares it again when that changes.
namespace PaintedTexts {

struct Text {
    QString text;
    QColor ink;
    // Opaque: what is behind the text where it stands.
    QColor behind;
    QFont font;
    // Where it stands, in the widget's coordinates.
    QRectF rect;

    bool operator==(const Text&) const = default;
};
using List = QList<Text>;

void declare(QWidget* widget, const List& texts);
List of(const QWidget* widget);

// A colour, partly transparent or not, over an opaque one.
QColor over(const QColor& top, const QColor& bottom);

// Draws `text` in `rect` with the painter's font and `ink`, and adds it to
// `into` (when given) at the place it lands under the painter's transform.
void draw(QPainter& painter, const QRectF& rect, const QString& text, const QColor& ink, const QColor& behind,
          List* into);

} // namespace PaintedTexts

Q_DECLARE_METATYPE(PaintedTexts::List)
