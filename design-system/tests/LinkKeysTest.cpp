/*
 * Sends key presses through a field, a label with two links and a button, and after each press
 * checks which widget has the focus. The label shows its current link as selected text, so
 * selectedText() tells which of the two links was reached.
 */
#include "design-system/ui/LinkKeys.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace link_keys_test {

// Tab from the field before a text of two links lands on the first link,
// then the second, then the button after; Shift+Tab from the button comes
// back onto the last link.
TEST(LinkKeys, TabGoesFromLinkToLinkFromTheFirst)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* legal = new QLabel(QStringLiteral("Accept the <a href=\"https://a.example\">terms</a> and the "
                                            "<a href=\"https://b.example\">policy</a>."),
                             &window);
    // The keyboard flag also lets the label take focus by Tab.
    legal->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    LinkKeys::apply(legal);
    auto* after = new QPushButton(QStringLiteral("Continue"), &window);
    // The layout only places the widgets; Tab follows the order in which they were created, which
    // is the same here.
    for (QWidget* widget : std::initializer_list<QWidget*>{before, legal, after})
        column->addWidget(widget);
    window.show();
    QApplication::setActiveWindow(&window);
    // Without an active window no widget has the focus, and the key helper below would have no
    // target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus(Qt::OtherFocusReason);

    const auto tab = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
    };
    tab(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), legal);
    EXPECT_EQ(legal->selectedText(), QStringLiteral("terms"));
    tab(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), legal);
    EXPECT_EQ(legal->selectedText(), QStringLiteral("policy"));
    tab(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    tab(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), legal);
    EXPECT_EQ(legal->selectedText(), QStringLiteral("policy"));
}

} // namespace link_keys_test
