#include "DozudOru/root/layout/AdaptiveGridLayout.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace adaptive_grid_layout_test {

// Cells of at least 150 with gaps of 8: as many columns as fit, sharing the
// width; a row is as tall as its tallest cell, and so are its cells.
TEST(AdaptiveGridLayout, FillsTheWidthWithAsManyEqualColumnsAsFit)
{
    struct Case {
        int width;
        int columns;
    };
    for (const Case& c : {Case{100, 1}, Case{307, 1}, Case{308, 2}, Case{500, 3}, Case{700, 4}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(AdaptiveGridLayout::columns(c.width, 150, 8), c.columns);
    }

    QWidget host;
    auto* grid = new AdaptiveGridLayout(150, 8, &host);
    QList<QWidget*> cells;
    for (int height : {30, 50, 20}) {
        auto* cell = new QWidget(&host);
        cell->setMinimumHeight(height);
        grid->addWidget(cell);
        cells.append(cell);
    }
    grid->setGeometry(QRect(0, 0, 400, 200));
    EXPECT_EQ(cells[0]->geometry(), QRect(0, 0, 196, 50)) << "as tall as its row";
    EXPECT_EQ(cells[1]->geometry(), QRect(204, 0, 196, 50)) << "the second column reaches the trailing edge";
    EXPECT_EQ(cells[2]->geometry().topLeft(), QPoint(0, 58));
    EXPECT_EQ(cells[2]->width(), 196);
    EXPECT_EQ(grid->heightForWidth(400), 78);
    EXPECT_EQ(grid->heightForWidth(700), 50) << "one row of three";
}

}  // namespace adaptive_grid_layout_test
