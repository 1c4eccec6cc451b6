#pragma once

#include "DozudOru/root/layout/ItemListLayout.h"

#include <QtCore/QList>
#include <QtCore/QSizeF>

#include <limits>

// Places its widgets from left to right in rows, starting a new row when the
// next one would not fit the width, like words in a paragraph. Every widget
// keeps its size hint: nothing is stretched, centred or justified; rows hug
// the left edge and widgets the top of their row. A widget wider than the
// whole width gets a row of its own and is never shrunk. Used for words of a
// sentence and runs of chips.
class FlowLayout : public ItemListLayout {
public:
    // One row: the positions of its items, the sum of their widths with the
    // gaps, and the tallest height among them.
    struct Row {
        QList<int> indices;
        qreal width = 0;
        qreal height = 0;

        bool operator==(const Row&) const = default;
    };

    static constexpr qreal unbounded = std::numeric_limits<qreal>::infinity();

    explicit FlowLayout(qreal spacing, QWidget* parent = nullptr);

    qreal flowSpacing() const { return spacing_; }

    // The rows for the given ideal sizes, breaking where the width would be
    // exceeded (a widget ending exactly at the edge stays on the row).
    static QList<Row> rows(const QList<QSizeF>& sizes, qreal spacing, qreal maxWidth);
    // The size the rows for that width need: the widest row, and the heights
    // with the gaps between rows; 0 × 0 without items.
    static QSizeF size(const QList<QSizeF>& sizes, qreal spacing, qreal maxWidth);

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // The ideal sizes of the shown items.
    static QList<QSizeF> idealSizes(const QList<QLayoutItem*>& items);
    QSize outerSize(const QSizeF& inner) const;

    qreal spacing_;
};
