#pragma once

#include "DozudOru/talk/text/TalkStyledText.h"

#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtGui/QFont>

#include <memory>

class QPainter;
class QTextLayout;

// A message text laid out once for a width from its styled runs (bold,
// colour, links): the bubble reads its size, draws it and asks which link
// lies under a click. No markup is parsed here.
class TalkBubbleText {
public:
    TalkBubbleText(const TalkStyledText& text, const QFont& font, int maxWidth);
    ~TalkBubbleText();

    QSize size() const { return size_; }
    // Draws at `topLeft`; runs without a colour of their own take `color`.
    void draw(QPainter& painter, const QPoint& topLeft, const QColor& color) const;
    // The link of the run under `point` (relative to the text's top-left);
    // empty for none.
    QString linkAt(const QPoint& point) const;

private:
    struct Link {
        int start;
        int length;
        QString address;
    };

    std::unique_ptr<QTextLayout> layout_;
    QList<Link> links_;
    QSize size_;
};
