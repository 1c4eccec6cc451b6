#include "DozudOru/calendar/grids/WeekGridTimedArea.h"

#include <QtCore/QTimeZone>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace week_grid_timed_area_test {

const QTimeZone zone("Europe/Berlin");

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 6, day), QTime(hour, minute), zone).toUTC();
}

class WeekGridTimedAreaTest : public ::testing::Test {
protected:
    WeekGridTimedArea area;
    CalendarEntry entry;

    void SetUp() override
    {
        entry.key = QStringLiteral("e1");
        entry.itemId = QStringLiteral("i1");
        entry.title = QStringLiteral("Standup");
        entry.startAt = at(1, 10);
        entry.dueAt = at(1, 11);
        entry.version = 1;
        const QList<QDateTime> days{at(1, 0), at(2, 0), at(3, 0)};
        area.setGeometryData(WeekGridGeometry(Calendar(zone), days));
        area.setNow([] { return at(1, 9); });
        area.setFixedSize(348, 24 * 48);
        show(entry);
        area.show();
    }

    void show(const CalendarEntry& shown)
    {
        WeekGridLayout::Input input;
        input.days = {{at(1, 0), {{shown, {shown.startAt, shown.dueAt}}}, {}}, {at(2, 0), {}, {}}, {at(3, 0), {}, {}}};
        area.setInput(input);
    }

    QPoint cardCentre() const { return area.cardRect(QStringLiteral("e1"))->center().toPoint(); }
};

TEST_F(WeekGridTimedAreaTest, AHeldCardFollowsThePointerAndIsLetGo)
{
    QSignalSpy steps(&area, &WeekGridTimedArea::moveStep);
    QSignalSpy finished(&area, &WeekGridTimedArea::moveFinished);
    QSignalSpy clicked(&area, &WeekGridTimedArea::cardClicked);
    const QPoint from = cardCentre();
    QTest::mousePress(&area, Qt::LeftButton, {}, from);
    QTest::qWait(WeekGridTimedArea::longPressMs + 100);
    ASSERT_EQ(steps.size(), 1);
    EXPECT_TRUE(area.movingCard());
    QTest::mouseMove(&area, from + QPoint(50, 15));
    QTest::mouseMove(&area, from + QPoint(100, 30));
    QTest::mouseRelease(&area, Qt::LeftButton, {}, from + QPoint(100, 30));
    ASSERT_GE(steps.size(), 2);
    EXPECT_EQ(steps.first().at(1).toInt(), 0);
    EXPECT_EQ(steps.first().at(3).toPointF(), QPointF());
    EXPECT_EQ(steps.last().at(3).toPointF(), QPointF(100, 30));
    EXPECT_DOUBLE_EQ(steps.last().at(2).toDouble(), 100);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(clicked.size(), 0);
    EXPECT_FALSE(area.movingCard());
}

TEST_F(WeekGridTimedAreaTest, AQuickClickOpensAndAReadOnlyCardIsNotPickedUp)
{
    QSignalSpy steps(&area, &WeekGridTimedArea::moveStep);
    QSignalSpy clicked(&area, &WeekGridTimedArea::cardClicked);
    QTest::mouseClick(&area, Qt::LeftButton, {}, cardCentre());
    EXPECT_EQ(clicked.size(), 1);

    CalendarEntry readOnly = entry;
    readOnly.version.reset();
    show(readOnly);
    QTest::mousePress(&area, Qt::LeftButton, {}, cardCentre());
    QTest::qWait(WeekGridTimedArea::longPressMs + 100);
    QTest::mouseRelease(&area, Qt::LeftButton, {}, cardCentre() + QPoint(0, 40));
    EXPECT_EQ(steps.size(), 0);
}

TEST_F(WeekGridTimedAreaTest, ClicksOnFreeTimeAndSwipesAreReported)
{
    QSignalSpy tapped(&area, &WeekGridTimedArea::tapped);
    QSignalSpy swiped(&area, &WeekGridTimedArea::swiped);
    QTest::mouseClick(&area, Qt::LeftButton, {}, QPoint(200, 100));
    ASSERT_EQ(tapped.size(), 1);
    EXPECT_EQ(tapped.first().at(0).toPointF(), QPointF(200, 100));
    QTest::mousePress(&area, Qt::LeftButton, {}, QPoint(300, 200));
    QTest::mouseMove(&area, QPoint(200, 210));
    QTest::mouseRelease(&area, Qt::LeftButton, {}, QPoint(200, 210));
    ASSERT_EQ(swiped.size(), 1);
    EXPECT_DOUBLE_EQ(swiped.first().at(0).toDouble(), -100);
}

} // namespace week_grid_timed_area_test
