/*
 * Tests the animation of an energy gain: a label rising from the click and sparks flying to the
 * chip's bolt. A test sets an origin and perhaps a target, then calls gain(), which uses up the
 * origin and decides between label, sparks, both or neither. The moments of clicks and gains are
 * passed in as values, while labels and sparks end on real timers, which is why those ends are
 * waited for. The arc's geometry is checked without any flight.
 */
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/energy/EnergySparksLayer.h"

#include "testing/WaitFor.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace energy_flight_test {

// A fixed moment from which the tests count their clicks and gains, so the twenty-second limit
// never depends on the machine's clock.
const QDateTime clicked = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);

TEST(EnergyFlight, AGainAnimatesOnlyAClickOfTheLastTwentySeconds)
{
    // One gain and what it should start: the moment of the gain counts from the click, and
    // "target" says whether the chip's place is known.
    struct Case {
        const char* what;
        bool origin;
        qint64 afterMs;
        bool reduceMotion;
        bool target;
        qint64 amount;
        bool label;
        bool sparks;
    };
    // The limit is inclusive: 20000 ms still animates, 20500 ms does not. A negative age, -3000
    // ms, counts as recent. Label and sparks are decided apart: reduced motion or a missing target
    // drops the sparks, an amount of 0 drops the label.
    const Case cases[] = {
        {"no click", false, 0, false, true, 5, false, false},
        {"20.5 s after the click", true, 20500, false, true, 5, false, false},
        {"exactly 20 s after", true, 20000, false, true, 5, true, true},
        {"a clock set back", true, -3000, false, true, 5, true, true},
        {"reduce motion", true, 1000, true, true, 5, true, false},
        {"the chip not laid out", true, 1000, false, false, 5, true, false},
        {"nothing gained", true, 1000, false, true, 0, false, true},
    };
    for (const Case& c : cases) {
        EnergyFlight flight;
        if (c.origin)
            flight.setOrigin(QPointF(100, 500), clicked);
        if (c.target)
            flight.setTarget(QRectF(690, 70, 20, 20));
        flight.gain(c.reduceMotion, c.amount, clicked.addMSecs(c.afterMs));
        EXPECT_EQ(flight.floating().has_value(), c.label) << c.what;
        EXPECT_EQ(flight.flight().has_value(), c.sparks) << c.what;
        // The origin goes even when the click was too old to animate, so it cannot serve a later
        // gain.
        EXPECT_FALSE(flight.origin().has_value()) << c.what << ": the click is used up";
        EXPECT_EQ(flight.landed(), 0) << c.what;
        if (c.label) {
            EXPECT_EQ(flight.floating()->at, QPointF(100, 500));
            EXPECT_EQ(flight.floating()->amount, c.amount);
        }
        if (c.sparks) {
            // The centre of the target: 690 + 20 / 2 = 700 and 70 + 20 / 2 = 80.
            EXPECT_EQ(flight.flight()->to, QPointF(700, 80)) << "the sparks land on the bolt's centre";
        }
    }
}

// A second label replaces one still rising and both go at once; a gain of
// nothing leaves the rising label alone. A label alone goes after 1.3 s.
TEST(EnergyFlight, AReplacedLabelGoesAtOnce)
{
    EnergyFlight flight;
    flight.setOrigin(QPointF(100, 500), clicked);
    // Reduced motion keeps sparks out of this test, so it deals with labels alone.
    flight.gain(true, 4, clicked.addSecs(1));
    ASSERT_TRUE(flight.floating());
    flight.setOrigin(QPointF(100, 500), clicked.addSecs(2));
    flight.gain(true, 0, clicked.addSecs(3));
    ASSERT_TRUE(flight.floating()) << "nothing gained: the label keeps rising";
    EXPECT_EQ(flight.floating()->amount, 4);
    flight.setOrigin(QPointF(100, 500), clicked.addSecs(4));
    // Made after the earlier gains, so it counts what the replacing gain emits.
    QSignalSpy changes(&flight, &EnergyFlight::changed);
    // Neither the 4 nor the 6 is left once this call returns; no wait is needed.
    flight.gain(true, 6, clicked.addSecs(5));
    EXPECT_FALSE(flight.floating());
    EXPECT_GE(changes.count(), 1);

    flight.setOrigin(QPointF(100, 500), clicked.addSecs(6));
    flight.gain(true, 2, clicked.addSecs(7));
    ASSERT_TRUE(flight.floating());
    EXPECT_TRUE(waitFor([&] { return !flight.floating(); }));
}

TEST(EnergyFlight, OneClickAnimatesOneGainAndAGainOverFlyingSparksLandsTwice)
{
    EnergyFlight flight;
    QSignalSpy landings(&flight, &EnergyFlight::landedChanged);
    flight.setTarget(QRectF(690, 70, 20, 20));
    flight.setOrigin(QPointF(100, 500), clicked);
    flight.gain(false, 5, clicked.addSecs(1));
    // The id tells the same flight from a new one with equal ends.
    const QUuid first = flight.flight()->id;
    flight.gain(false, 7, clicked.addSecs(2));
    EXPECT_EQ(flight.flight()->id, first) << "the second gain finds no click";
    EXPECT_EQ(flight.landed(), 0);

    // A new click and gain while sparks fly: the sparks in the air arrive,
    // the new ones go with them, and each counts a landing.
    flight.setOrigin(QPointF(120, 400), clicked.addSecs(3));
    flight.gain(false, 3, clicked.addSecs(4));
    EXPECT_FALSE(flight.flight().has_value());
    EXPECT_EQ(flight.landed(), 2);
    // The signal comes once for each landing, not once for the call that caused both.
    EXPECT_EQ(landings.count(), 2);
    // The label still rising is replaced, and its timer clears the new one
    // at once; no late landing follows.
    EXPECT_FALSE(flight.floating()) << "the label goes at once";
    // Lets the event loop run, so that callbacks already due are delivered before the count is
    // read again.
    QTest::qWait(50);
    EXPECT_EQ(flight.landed(), 2);

    // The next gain flies and lands once, after 0.65 s.
    flight.setOrigin(QPointF(120, 400), clicked.addSecs(5));
    flight.gain(false, 1, clicked.addSecs(6));
    ASSERT_TRUE(flight.flight());
    ASSERT_TRUE(waitFor([&] { return !flight.flight(); }));
    EXPECT_EQ(flight.landed(), 3);
}

TEST(EnergyFlight, SparksFollowTheirArc)
{
    const QPointF from(100, 500);
    const QPointF to(700, 80);
    // Halfway across, (100 + 700) / 2 = 400, and 60 above the higher end, 80 - 60 = 20.
    EXPECT_EQ(EnergyFlight::controlPoint(from, to, 0), QPointF(400, 20));
    // A quadratic curve at its middle takes a quarter of each end and half of the control point:
    // 25 + 200 + 175 = 400 and 125 + 10 + 20 = 155.
    EXPECT_EQ(EnergyFlight::along(0.5, from, to, 0), QPointF(400, 155));
    EXPECT_DOUBLE_EQ(EnergyFlight::scaleAt(0.5), 1.2);
    EXPECT_DOUBLE_EQ(EnergyFlight::scaleAt(0), 0.6);
    // The fifth spark's spread moves the control point by 36 right and 36 up, from (400, 20) to
    // (436, -16), which sets its path apart.
    EXPECT_EQ(EnergyFlight::controlPoint(from, to, EnergyFlight::spread(4)), QPointF(436, -16));
    EXPECT_DOUBLE_EQ(EnergyFlight::opacityAt(0.025), 0.5);
    EXPECT_DOUBLE_EQ(EnergyFlight::opacityAt(0.5), 1.0);
    // All five leave together or after their delay, and arrive together.
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(EnergySparksLayer::sparkProgress(i, 0), 0.0) << i;
        // A spark that leaves later has less time for the same arc, since its progress is 1 at the
        // same moment as the others'.
        EXPECT_DOUBLE_EQ(EnergySparksLayer::sparkProgress(i, EnergyFlight::flightMs), 1.0) << i;
    }
    EXPECT_DOUBLE_EQ(EnergySparksLayer::sparkProgress(4, 150), 0.0) << "the last spark waits 0.2 s";
}

}  // namespace energy_flight_test
