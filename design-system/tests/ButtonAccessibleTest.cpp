#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/ButtonAccessible.h"

#include <QtGui/QAccessible>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace button_accessible_test {

QAccessibleActionInterface* actionsOf(QWidget* widget)
{
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(widget);
    return element ? element->actionInterface() : nullptr;
}

// A window of buttons of one kind, as an owner builds them, and the one a
// test presses.
struct Buttons {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QVBoxLayout* column = new QVBoxLayout(window.get());
    QAbstractButton* pressed = nullptr;

    template <class T> T* add(T* button)
    {
        // At its own size, so that the pointer presses it where it is drawn.
        column->addWidget(button, 0, Qt::AlignLeft);
        return button;
    }
    // What every button of the window shows.
    QList<bool> checks() const
    {
        QList<bool> out;
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
            out.append(button->isChecked());
        return out;
    }
};

// Every kind of checkable button the screens use, made as the screens make
// them (the application's reading installed once, nothing asked of the
// button itself), pressed twice by a screen reader's toggle action and, in
// a twin window, twice by the pointer: each action sends one click, and
// leaves every button of the window as the click leaves it (a chosen radio
// or segment pressed again stays chosen; a switch or box turns back).
TEST(ButtonAccessible, EveryCheckableButtonIsToggledByAReaderAsByAClick)
{
    struct Kind {
        const char* name;
        std::function<void(Buttons&)> make;
    };
    const Kind kinds[] = {
        {"radio",
         [](Buttons& b) {
             b.add(new QRadioButton(QStringLiteral("System")))->setChecked(true);
             b.pressed = b.add(new QRadioButton(QStringLiteral("Русский")));
         }},
        {"switch",
         [](Buttons& b) {
             auto* box = b.add(new QCheckBox(QStringLiteral("Badge")));
             ZazorStyle::setSwitch(box, true);
             b.pressed = box;
         }},
        {"check box", [](Buttons& b) { b.pressed = b.add(new QCheckBox(QStringLiteral("Show done"))); }},
        {"segment",
         [](Buttons& b) {
             auto* control = b.add(new ZazorSegmentedControl);
             control->addSegment(QStringLiteral("mode.day"), QStringLiteral("Day"));
             b.pressed = control->addSegment(QStringLiteral("mode.week"), QStringLiteral("Week"));
             control->setCurrent(0);
         }},
        {"made checkable once read",
         [](Buttons& b) {
             auto* chip = b.add(new QPushButton(QStringLiteral("Work")));
             ASSERT_NE(QAccessible::queryAccessibleInterface(chip), nullptr);
             chip->setCheckable(true);
             b.pressed = chip;
         }},
        {"tool button",
         [](Buttons& b) {
             auto* tool = b.add(new QToolButton);
             tool->setText(QStringLiteral("Bold"));
             tool->setCheckable(true);
             b.pressed = tool;
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Buttons read;
        Buttons clicked;
        kind.make(read);
        kind.make(clicked);
        ASSERT_TRUE(read.pressed && clicked.pressed);
        for (Buttons* shown : {&read, &clicked}) {
            shown->window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(shown->window.get()));
        }
        QSignalSpy readClicks(read.pressed, &QAbstractButton::clicked);
        QSignalSpy pointerClicks(clicked.pressed, &QAbstractButton::clicked);
        QAccessibleActionInterface* actions = actionsOf(read.pressed);
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(actions->actionNames().first(), QAccessibleActionInterface::toggleAction());
        for (int press = 1; press <= 2; ++press) {
            actions->doAction(QAccessibleActionInterface::toggleAction());
            QTest::mouseClick(clicked.pressed, Qt::LeftButton);
            EXPECT_EQ(readClicks.size(), press) << "press " << press;
            EXPECT_EQ(pointerClicks.size(), press) << "press " << press;
            EXPECT_EQ(read.checks(), clicked.checks()) << "press " << press;
            EXPECT_EQ(QAccessible::queryAccessibleInterface(read.pressed)->state().checked, read.pressed->isChecked());
        }
    }
}

// A screen reader's action on a segment chooses it as a click does: the
// owner hears of it, and the segment chosen before is cleared. Pressing the
// chosen segment again keeps it chosen.
TEST(ButtonAccessible, AReadersActionOnASegmentChoosesItAsAClickDoes)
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
TEST(ButtonAccessible, AChoiceReadsAndActsAsItsButton)
{
    QPushButton chip(QStringLiteral("&Rock && roll"));
    chip.setCheckable(true);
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

// A button with a menu keeps reading as one, also when the menu came after
// it was first read: it offers the menu, and a press beside it only where
// the press does not itself open the menu.
TEST(ButtonAccessible, AButtonWithAMenuOffersItsMenu)
{
    using Names = QStringList;
    const QString menu = QAccessibleActionInterface::showMenuAction();
    const QString press = QAccessibleActionInterface::pressAction();
    struct Case {
        const char* name;
        std::function<QAbstractButton*(QMenu*)> make;
        QAccessible::Role role;
        Names actions;
    };
    const Case cases[] = {
        {"instant tool button",
         [](QMenu* m) {
             auto* tool = new QToolButton;
             tool->setText(QStringLiteral("More"));
             tool->setPopupMode(QToolButton::InstantPopup);
             tool->setMenu(m);
             return tool;
         },
         QAccessible::ButtonMenu, Names{menu}},
        {"delayed tool button",
         [](QMenu* m) {
             auto* tool = new QToolButton;
             tool->setText(QStringLiteral("Back"));
             tool->setMenu(m);
             return tool;
         },
         QAccessible::ButtonDropDown, Names{menu, press}},
        {"push button",
         [](QMenu* m) {
             auto* push = new QPushButton(QStringLiteral("Repeat"));
             push->setMenu(m);
             return push;
         },
         QAccessible::ButtonMenu, Names{menu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMenu shown;
        shown.addAction(QStringLiteral("Daily"));
        const std::unique_ptr<QAbstractButton> button(c.make(&shown));
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(button.get());
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->role(), c.role);
        EXPECT_TRUE(element->state().hasPopup);
        EXPECT_EQ(element->actionInterface()->actionNames().mid(0, c.actions.size()), c.actions);
    }
}

}  // namespace button_accessible_test
