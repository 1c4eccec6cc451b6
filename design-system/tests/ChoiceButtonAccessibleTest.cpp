#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ui/ChoiceButtonAccessible.h"

#include <QtGui/QAccessible>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace choice_button_accessible_test {

QAccessibleActionInterface* actionsOf(QWidget* widget)
{
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(widget);
    return element ? element->actionInterface() : nullptr;
}

// A screen reader's action on a segment chooses it as a click does: the
// owner hears of it, and the segment chosen before is cleared. Pressing the
// chosen segment again keeps it chosen.
TEST(ChoiceButtonAccessible, AReadersActionOnASegmentChoosesItAsAClickDoes)
{
    struct Case {
        const char* name;
        QString action;
    };
    const Case cases[] = {{"toggle", QAccessibleActionInterface::toggleAction()},
                          {"press", QAccessibleActionInterface::pressAction()}};
    for (const Case& c : cases) {
        ZazorSegmentedControl control;
        control.addSegment(QStringLiteral("mode.day"), QStringLiteral("Day"));
        control.addSegment(QStringLiteral("mode.threeDays"), QStringLiteral("3 days"));
        QPushButton* week = control.addSegment(QStringLiteral("mode.week"), QStringLiteral("Week"));
        control.setCurrent(1);
        QSignalSpy chosen(&control, &ZazorSegmentedControl::chosen);

        QAccessibleActionInterface* actions = actionsOf(week);
        ASSERT_NE(actions, nullptr) << c.name;
        EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction())) << c.name;
        actions->doAction(c.action);
        EXPECT_EQ(control.current(), 2) << c.name;
        EXPECT_FALSE(control.segment(1)->isChecked()) << c.name;
        actions->doAction(c.action);
        EXPECT_TRUE(week->isChecked()) << c.name;
        ASSERT_EQ(chosen.size(), 2) << c.name;
        EXPECT_EQ(chosen.at(0).at(0).toInt(), 2) << c.name;
    }
}

// A choice reads as the button it is: its title without the mnemonic's
// mark (or its own name), checkable and checked as it is drawn; one that is
// not checkable is a plain button pressed by its action; a disabled one
// offers nothing and does nothing.
TEST(ChoiceButtonAccessible, AChoiceReadsAndActsAsItsButton)
{
    QPushButton chip(QStringLiteral("&Rock && roll"));
    chip.setCheckable(true);
    ChoiceButtonAccessible::apply(&chip);
    int clicks = 0;
    QObject::connect(&chip, &QPushButton::clicked, [&clicks] { ++clicks; });
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&chip);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Rock & roll"));
    EXPECT_EQ(element->role(), QAccessible::CheckBox);
    EXPECT_TRUE(element->state().checkable);
    EXPECT_FALSE(element->state().checked);
    element->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(element->state().checked);
    EXPECT_EQ(clicks, 1);

    chip.setAccessibleName(QStringLiteral("Genre"));
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Genre"));
    chip.setEnabled(false);
    EXPECT_FALSE(element->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    element->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(chip.isChecked());

    QPushButton plain(QStringLiteral("Search"));
    ChoiceButtonAccessible::apply(&plain);
    int pressed = 0;
    QObject::connect(&plain, &QPushButton::clicked, [&pressed] { ++pressed; });
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(&plain);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_FALSE(button->state().checkable);
    EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(plain.isChecked());
}

}  // namespace choice_button_accessible_test
