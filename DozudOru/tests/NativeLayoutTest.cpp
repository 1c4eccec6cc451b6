#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/NativeSheetFrame.h"
#include "DozudOru/root/layout/ReadableWidthFrame.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace native_layout_test {

TEST(NativeLayout, SheetsOpenAtTheirIdealSizeWithinTheBounds)
{
    EXPECT_EQ(NativeSheetFrame::fitted(620, 600), QSize(620, 600));
    EXPECT_EQ(NativeSheetFrame::fitted(1000, 1200), QSize(900, 900));
    EXPECT_EQ(NativeSheetFrame::fitted(200, 100), QSize(480, 360));

    auto* frame = static_cast<NativeSheetFrame*>(NativeLayout::sheetFrame(new QLabel(QStringLiteral("x"))));
    EXPECT_EQ(frame->sizeHint(), QSize(620, 600));
    EXPECT_EQ(frame->minimumSize(), QSize(480, 360));
    EXPECT_EQ(frame->maximumSize(), QSize(900, 900));
    delete frame;
}

TEST(NativeLayout, ReadableWidthCapsAndCentres)
{
    EXPECT_EQ(ReadableWidthFrame::contentRect(QSize(1200, 300), 640), QRect(280, 0, 640, 300));
    EXPECT_EQ(ReadableWidthFrame::contentRect(QSize(500, 300), 640), QRect(0, 0, 500, 300));
}

TEST(FullRowDisclosure, TheWholeHeaderRowToggles)
{
    auto* content = new QLabel(QStringLiteral("inside"));
    FullRowDisclosure group(QStringLiteral("Details"), content, QStringLiteral("details.header"));
    group.resize(400, 200);
    group.show();
    EXPECT_FALSE(group.isExpanded());
    EXPECT_FALSE(content->isVisible());
    QAbstractButton* header = group.findChild<QAbstractButton*>(QStringLiteral("details.header"));
    ASSERT_NE(header, nullptr);
    EXPECT_GE(header->height(), NativeLayout::rowMinHeight);

    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() - 2, header->height() / 2));
    EXPECT_TRUE(group.isExpanded());
    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(FullRowDisclosure::chevron(true), QStringLiteral("chevron.down"));

    FullRowDisclosure anonymous(QStringLiteral("More"), new QLabel);
    EXPECT_TRUE(anonymous.header()->objectName().isEmpty());
}

}  // namespace native_layout_test
