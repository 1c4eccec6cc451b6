#pragma once

#include "DozudOru/root/layout/ItemListLayout.h"

#include <QtCore/QList>

// Places its widgets in as many equal columns as fit the width, each at
// least `minimumCellWidth` wide and sharing what is left over, filling rows
// from left to right; a row is as tall as its tallest widget. One column
// remains when even that does not fit.
class AdaptiveGridLayout : public ItemListLayout {
public:
    AdaptiveGridLayout(int minimumCellWidth, int spacing, QWidget* parent = nullptr);

    // How many columns of at least `minimumCellWidth` fit `width`, never
    // fewer than one.
    static int columns(int width, int minimumCellWidth, int spacing);

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the shown items out in `rect` (only measured unless `apply`);
    // returns the height they take.
    int arrange(const QRect& rect, bool apply) const;

    int minimumCellWidth_;
    int spacing_;
};
