/*
 * Checks how a flow layout breaks parts into rows, first as pure arithmetic on sizes and then with
 * real widgets placed by the layout.
 */
#include "DozudOru/root/FlowLayout.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace flow_layout_test {

using Row = FlowLayout::Row;

struct RowsCase {
    const char* name;
    QList<QSizeF> sizes;
    qreal spacing;
    qreal maxWidth;
    // A row lists the indexes of its parts, then its width with the gaps inside it, then the
    // height of its tallest part.
    QList<Row> rows;
    QSizeF size;
};

class FlowLayoutRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(FlowLayoutRows, BreaksWhereTheWidthWouldBeExceeded)
{
    const RowsCase& c = GetParam();
    EXPECT_EQ(FlowLayout::rows(c.sizes, c.spacing, c.maxWidth), c.rows);
    EXPECT_EQ(FlowLayout::size(c.sizes, c.spacing, c.maxWidth), c.size);
}

// In gapsCount, 40 + 4 + 40 = 84 exceeds 80, so the second part starts a row of 40 + 4 + 30 = 74,
// and the height is 10 + 4 + 20 = 34. In tooWide, the part of 120 keeps its width on a row of its
// own.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowLayoutRows,
    ::testing::Values(
        RowsCase{"empty", {}, 4, 80, {}, {0, 0}},
        RowsCase{"exactFit", {{40, 10}, {40, 12}, {30, 9}}, 0, 80, {Row{{0, 1}, 80, 12}, Row{{2}, 30, 9}}, {80, 21}},
        RowsCase{"gapsCount", {{40, 10}, {40, 12}, {30, 20}}, 4, 80, {Row{{0}, 40, 10}, Row{{1, 2}, 74, 20}}, {74, 34}},
        RowsCase{"tooWide", {{20, 5}, {120, 8}, {20, 5}}, 0, 80,
                 {Row{{0}, 20, 5}, Row{{1}, 120, 8}, Row{{2}, 20, 5}}, {120, 18}},
        RowsCase{"openWidth", {{40, 10}, {40, 10}, {30, 10}}, 4, FlowLayout::unbounded, {Row{{0, 1, 2}, 118, 10}},
                 {118, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlowLayout, PlacesRowsFromTheTopLeftWithoutStretching)
{
    QWidget host;
    auto* flow = new FlowLayout(4, &host);
    QList<QWidget*> parts;
    for (const QSize& hint : {QSize(40, 10), QSize(40, 20), QSize(30, 10)}) {
        auto* part = new QWidget(&host);
        // A bare widget has no size hint of its own, so the fixed size is what the layout goes by.
        part->setFixedSize(hint);
        flow->addWidget(part);
        parts.append(part);
    }
    // 40 + 4 + 40 = 84 fits into 90 but the third part does not, so it starts below the taller
    // part at 20 + 4 = 24.
    flow->setGeometry(QRect(0, 0, 90, 100));
    EXPECT_EQ(parts[0]->geometry(), QRect(0, 0, 40, 10));
    EXPECT_EQ(parts[1]->geometry(), QRect(44, 0, 40, 20)) << "same top edge as the shorter one";
    EXPECT_EQ(parts[2]->geometry(), QRect(0, 24, 30, 10));
    EXPECT_EQ(flow->heightForWidth(90), 34);
    EXPECT_EQ(flow->sizeHint(), QSize(118, 20)) << "asked without a width: one row";
}

}  // namespace flow_layout_test
