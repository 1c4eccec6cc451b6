#include "DozudOru/root/layout/SidewaysWheel.h"
#include "DozudOru/world/room/HorizontalStrip.h"

#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace sideways_wheel_test {

// A mouse's wheel turned down by one notch over `widget`.
void turnDown(QWidget* widget)
{
    QWheelEvent turn(QPointF(4, 4), widget->mapToGlobal(QPointF(4, 4)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &turn);
}

// The same turn as the desktop delivers it, so that one the widget leaves
// goes on to the widgets around it: Qt passes only the desktop's own wheel
// events on, and sendEvent would mark this one as the program's.
void turnDownByHand(QWidget* widget)
{
    QWheelEvent turn(QPointF(4, 4), widget->mapToGlobal(QPointF(4, 4)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&turn);
    qApp->notify(widget, &turn);
}

QList<QPushButton*> buttons(int count)
{
    QList<QPushButton*> made;
    for (int i = 0; i < count; ++i)
        made.append(new QPushButton(QStringLiteral("Suggestion number %1").arg(i)));
    return made;
}

// A plain sideways row of `count` buttons, with the shared wheel.
QScrollArea* plainRow(int count, Qt::ScrollBarPolicy vertical)
{
    auto* area = new QScrollArea;
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    for (QPushButton* button : buttons(count))
        row->addWidget(button);
    area->setWidget(content);
    area->setVerticalScrollBarPolicy(vertical);
    SidewaysWheel::install(area);
    return area;
}

HorizontalStrip* strip(bool bar)
{
    auto* made = new HorizontalStrip(8, QMargins());
    if (bar)
        made->showBar();
    for (QPushButton* button : buttons(12))
        made->addWidget(button);
    return made;
}

}  // namespace sideways_wheel_test

using namespace sideways_wheel_test;

// Over a row wider than its window, the wheel's turn down moves the row
// sideways, whether the row shows a scroll bar or not, and with its bar
// shown the row is as high as its content and the bar together.
TEST(SidewaysWheel, AMouseWheelMovesARowWiderThanItsWindowSideways)
{
    struct Case {
        const char* name;
        std::function<QScrollArea*()> make;
        bool barShown;
    };
    const QList<Case> cases{
        {"strip", [] { return strip(false); }, false},
        {"strip with its bar", [] { return strip(true); }, true},
        {"plain row with the shared wheel", [] { return plainRow(12, Qt::ScrollBarAlwaysOff); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QScrollArea> area(c.make());
        area->resize(300, area->sizeHint().height());
        area->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area.get()));
        QScrollBar* bar = area->horizontalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->isVisible(), c.barShown);
        if (qobject_cast<HorizontalStrip*>(area.get())) {
            EXPECT_GE(area->viewport()->height(), area->widget()->sizeHint().height()) << "the bar covers the row";
        }
        turnDown(area->viewport());
        EXPECT_GT(bar->value(), 0);
    }
}

// Where the area scrolls up and down (its vertical bar on), the wheel is
// left to that: the rows move up, not sideways.
TEST(SidewaysWheel, AnAreaWithItsVerticalBarOnScrollsUpAndDown)
{
    std::unique_ptr<QScrollArea> area(plainRow(12, Qt::ScrollBarAsNeeded));
    area->widget()->setMinimumHeight(600);
    area->resize(300, 200);
    area->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(area.get()));
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
    turnDown(area->viewport());
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
    EXPECT_EQ(area->horizontalScrollBar()->value(), 0);
}

// A sideways row inside a page that scrolls up and down: while the row can
// still move the wheel's way, the row takes the turn; at its end the turn
// goes on to the page, which scrolls under the pointer.
TEST(SidewaysWheel, ARowAtItsEndLetsTheWheelThroughToThePage)
{
    struct Case {
        const char* name;
        std::function<QScrollArea*()> make;
        bool atEnd;
    };
    const QList<Case> cases{
        {"strip at its start", [] { return strip(false); }, false},
        {"strip at its end", [] { return strip(false); }, true},
        {"plain row at its start", [] { return plainRow(12, Qt::ScrollBarAlwaysOff); }, false},
        {"plain row at its end", [] { return plainRow(12, Qt::ScrollBarAlwaysOff); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QScrollArea page;
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        QScrollArea* row = c.make();
        row->setFixedHeight(row->sizeHint().height());
        column->addWidget(row);
        column->addSpacing(1000);
        page.setWidget(content);
        page.setWidgetResizable(true);
        page.resize(300, 300);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        QScrollBar* sideways = row->horizontalScrollBar();
        ASSERT_GT(sideways->maximum(), 0);
        ASSERT_GT(page.verticalScrollBar()->maximum(), 0);
        if (c.atEnd)
            sideways->setValue(sideways->maximum());
        const int before = sideways->value();

        turnDownByHand(row->viewport());
        EXPECT_EQ(page.verticalScrollBar()->value() > 0, c.atEnd);
        EXPECT_EQ(sideways->value() > before, !c.atEnd);
    }
}
