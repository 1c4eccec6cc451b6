#include "design-system/ui/ElidedLabel.h"

#include <QtGui/QHelpEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

#include <gtest/gtest.h>

namespace elided_label_test {

const QString longTitle = QStringLiteral("Отбасылық саяжайдағы көктемгі жұмыстардың толық тізімі");

// A title beside a button in a row narrower than the title.
TEST(ElidedLabel, ANarrowRowCutsTheTitleBeforeTheButtonAndTheTooltipTellsTheRest)
{
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* title = new ElidedLabel(longTitle);
    auto* button = new QToolButton;
    button->setText(QStringLiteral("…"));
    layout->addWidget(title, 1);
    layout->addWidget(button);
    row.resize(220, 40);
    row.show();
    QApplication::processEvents();

    EXPECT_LE(title->geometry().right(), button->geometry().left());
    EXPECT_TRUE(title->isElided());
    EXPECT_TRUE(title->shownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(title->text(), longTitle);
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), title->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(title, &help);
    EXPECT_EQ(QToolTip::text(), longTitle);

    // With room enough the title is whole and has no tooltip of its own.
    row.resize(1200, 40);
    QApplication::processEvents();
    EXPECT_FALSE(title->isElided());
    QApplication::sendEvent(title, &help);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible() || QToolTip::text().isEmpty(); }, 2000));
}

}  // namespace elided_label_test
