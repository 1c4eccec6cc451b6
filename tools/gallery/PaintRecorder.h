#pragma once

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

class QWidget;

// What a widget paints, read back from its painting rather than from its
// widgets: every shape it fills, with the colour, and every text it draws,
// with the pen, in the widget's coordinates and in the order painted. It is
// how the contrast check sees rows that delegates draw (lists of items,
// chats, islands), where no label holds the text or its colour.
class PaintRecorder {
public:
    struct Fill {
        QRectF rect;
        QColor colour;
    };
    struct Text {
        QString text;
        QColor ink;
        QRectF rect;
        QFont font;
        // How many fills were painted before it (those may lie behind it).
        qsizetype fillsBefore = 0;
    };

    // Paints the widget (its background and children included) once.
    static PaintRecorder record(QWidget* widget);

    const QList<Fill>& fills() const { return fills_; }
    const QList<Text>& texts() const { return texts_; }

    // The colour behind a text: every fill painted before it under its
    // middle, blended in painting order over `base`.
    QColor behind(const Text& text, const QColor& base) const;

private:
    friend class PaintRecorderEngine;
    QList<Fill> fills_;
    QList<Text> texts_;
};
