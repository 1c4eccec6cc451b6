#include "ZazorKit/figures/SvgPath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace svg_path_test {

QString number(double value)
{
    const double rounded = std::round(value * 100) / 100;
    return QString::number(rounded == 0 ? 0 : rounded, 'g', 8);
}

// The path as text: a move "M", a line "L", a close "Z" (a line back to the
// subpath's start) and a curve "C" by its end point, each with x,y.
QString outline(const QPainterPath& path)
{
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        QString kind;
        switch (e.type) {
        case QPainterPath::MoveToElement:
            kind = QStringLiteral("M");
            break;
        case QPainterPath::LineToElement:
            kind = QStringLiteral("L");
            break;
        case QPainterPath::CurveToElement:
            i += 2;  // the curve's end is its last data element
            kind = QStringLiteral("C");
            break;
        case QPainterPath::CurveToDataElement:
            continue;
        }
        const QPainterPath::Element end = path.elementAt(i);
        parts.append(kind + number(end.x) + QLatin1Char(',') + number(end.y));
    }
    return parts.join(QLatin1Char(' '));
}

QPointF point(const QPainterPath& path, int index)
{
    return path.elementAt(index);
}

struct Case {
    const char* data;
    const char* expected;
};

}  // namespace svg_path_test

using namespace svg_path_test;

TEST(SvgPath, ReadsCommandsNumbersAndRepeatsAndStopsAtWhatItCannotRead)
{
    const Case cases[] = {
        {"", ""},
        {" ,\n\t, ", ""},
        {"10,20 30,40", "M10,20 L30,40"},
        {"m10 10 5 5", "M10,10 L15,15"},
        {"M0 0 10 0 20 5", "M0,0 L10,0 L20,5"},
        {"M5 5 h 10 v 10 H0 V1", "M5,5 L15,5 L15,15 L0,15 L0,1"},
        {"M1 2 l3 4 l-1-1", "M1,2 L4,6 L3,5"},
        {"M0 0 L2E+2 1e1 .5.5", "M0,0 L200,10 L0.5,0.5"},
        {"M-1-2+3 .25", "M-1,-2 L3,0.25"},
        {"M0 0 Q5 5 10 0 15 -5 20 0", "M0,0 C10,0 C20,0"},
        {"M0 0 L10 0 X 5 5", "M0,0 L10,0"},
        {"M0 0 L10", "M0,0"},
        {"M0 0 L1e 5", "M0,0"},
        {"M0 0 L1e- 5", "M0,0"},
        {"M0 0 L- 5", "M0,0"},
        {"M0 0 L\u0661 2", "M0,0"},
        {"M0 0 L5 0 e5 5", "M0,0 L5,0"},
        {"M0 0 L10 10 A5 5 0 2 1 10 10", "M0,0 L10,10"},
        {"M0 0 L10 10 A5 5 0 1", "M0,0 L10,10"},
        {"M0 0 A0 5 0 0 1 10 0", "M0,0 L10,0"},
        {"M0 0 a5 5 0 1150 0", "M0,0 C25,-25 C50,0"},
        {"M0 0 A25 25 0 0 0 50 0", "M0,0 C25,25 C50,0"},
        {"M2 2 h4 v4 z m1 1 l1 0", "M2,2 L6,2 L6,6 L2,2 M3,3 L4,3"},
        // Letters outside ASCII are no commands, whatever their low byte
        // ("Ś" and "ś" end in 0x5A and 0x5B, "Ō" in "L").
        {"M0 0 L10 0 \u015A 5 5", "M0,0 L10,0"},
        {"M0 0 L10 0 \u015B5 5", "M0,0 L10,0"},
        {"M0 0 \u014C5 5", "M0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(outline(SvgPath::parse(QString::fromUtf8(c.data))).toStdString(), c.expected);
    }
}

TEST(SvgPath, SmoothCurvesReflectTheOneRememberedControl)
{
    // A smooth quadratic straight after a move uses the current point as control.
    const QPainterPath straight = SvgPath::parse(u"M0 0 T9 0");
    EXPECT_EQ(point(straight, 1), QPointF(0, 0));
    EXPECT_EQ(point(straight, 2), QPointF(3, 0));

    // An S after a C reflects the C's second control; a T after the S reflects the S's.
    const QPainterPath smooth = SvgPath::parse(u"M0 0 C0 10 10 10 10 0 S20 -10 20 0 T40 0");
    EXPECT_EQ(point(smooth, 4), QPointF(10, -10));
    EXPECT_EQ(point(smooth, 5), QPointF(20, -10));
    // Quadratic control (20, 10), kept as cubic controls two thirds of the way to it.
    EXPECT_EQ(point(smooth, 8).toPoint(), QPoint(27, 7));
    EXPECT_EQ(point(smooth, 9), QPointF(40, 0));
}

TEST(SvgPath, ArcsScaleTooSmallRadiiAndEndExactlyWhereAsked)
{
    const QPainterPath scaled = SvgPath::parse(u"M0 0 A1 1 0 0 1 30 40");
    EXPECT_EQ(outline(scaled), QStringLiteral("M0,0 C35,5 C30,40"));
    EXPECT_EQ(scaled.currentPosition(), QPointF(30, 40));
    // Ending where it starts is a line (of no length), never a full turn.
    EXPECT_EQ(outline(SvgPath::parse(u"M5 5 A5 5 0 1 1 5 5")), QStringLiteral("M5,5"));
}

TEST(SvgPath, InputThatOverflowsOrNeverEndsStillGivesAPath)
{
    for (const char16_t* data : {u"M0 0 A1e308 1e308 45 1 0 1e308 -1e308", u"M0 0 L1e999 5", u"M0 0 L5 0 Z5 5 5",
                                 u"M0 0 Z 1 1 1 1", u"Z"}) {
        const QPainterPath path = SvgPath::parse(data);
        EXPECT_LE(path.elementCount(), 8);
    }
}
