#pragma once

#include "DozudOru/root/layout/ItemListLayout.h"

#include <QtCore/QList>

// Places its widgets side by side at their size hints, vertically centred
// in one row, when that row fits the width; otherwise one under the other,
// each centred in a column as wide as the widest (a wrapping text there
// narrows to the room and takes the lines it needs). Either way the group hugs
// the leading edge, unless a stretch in the row takes the width left over.
class RowOrColumnLayout : public ItemListLayout {
public:
    explicit RowOrColumnLayout(int spacing, QWidget* parent = nullptr);

    // The column's own spacing (the row's by default), and its widgets at
    // its leading edge rather than centred.
    void setColumnSpacing(int spacing);
    void setColumnLeading(bool leading);
    // A flexible gap before the widgets added after it: the row gives it
    // the width left over, which moves them to the trailing edge; it takes
    // no room, nor spacing, in the column or when the row is just wide enough.
    void addStretch();

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // The row's size, and the column's.
    QSize rowSize() const;
    QSize columnSize() const;

    int spacing_;
    int columnSpacing_;
    bool columnLeading_ = false;
    // The index of the first item after the stretch; none without one.
    int stretchAt_ = -1;
};
