#pragma once

#include "DozudOru/root/layout/ItemListLayout.h"

#include <QtCore/QList>

// Places its widgets side by side at their size hints, vertically centred
// in one row, when that row fits the width; otherwise one under the other,
// each centred in a column as wide as the widest. Either way the group hugs
// the leading edge.
class RowOrColumnLayout : public ItemListLayout {
public:
    explicit RowOrColumnLayout(int spacing, QWidget* parent = nullptr);

    // The column's own spacing (the row's by default), and its widgets at
    // its leading edge rather than centred.
    void setColumnSpacing(int spacing);
    void setColumnLeading(bool leading);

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
};
