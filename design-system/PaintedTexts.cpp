/*
 * Keeps a list of painted texts in a dynamic property of the widget, so the record goes when the
 * widget does. Drawing code gathers entries through draw() and passes the list to declare(); of()
 * reads it back and gives an empty list for a widget that has none.
 */
#include "design-system/PaintedTexts.h"

#include <QtCore/QVariant>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

namespace painted_texts {
constexpr const char* property = "zazorPaintedTexts";
} // namespace painted_texts

namespace PaintedTexts {

void declare(QWidget* widget, const List& texts)
{
    // Setting a property sends an event to the widget: only when it changes.
    if (of(widget) == texts)
        return;
    widget->setProperty(painted_texts::property, QVariant::fromValue(texts));
}

List of(const QWidget* widget)
{
    return widget->property(painted_texts::property).value<List>();
}

QColor over(const QColor& top, const QColor& bottom)
{
    // Black at alpha 0.25 over white gives 0.75 in each channel. The result is opaque, and the
    // bottom's own alpha plays no part.
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

void draw(QPainter& painter, const QRectF& rect, const QString& text, const QColor& ink, const QColor& behind,
          List* into)
{
    painter.setPen(ink);
    painter.drawText(rect, Qt::AlignCenter, text);
    if (into)
        into->append({text, ink, behind, painter.font(), painter.transform().mapRect(rect)});
}

} // namespace PaintedTexts
