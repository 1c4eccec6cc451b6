#include "design-system/ui/ActionMenu.h"

#include "design-system/SymbolTable.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

QList<MenuAction> threadMenu(QStringList& log)
{
    auto note = [&log](const QString& what) { return [&log, what] { log << what; }; };
    return {
        MenuAction(QStringLiteral("thread.pin"), QStringLiteral("Pin"), note(QStringLiteral("pin")))
            .withSymbol("pin"_sym),
        MenuAction(QStringLiteral("thread.mute"), QStringLiteral("Mute"), note(QStringLiteral("mute")))
            .withChecked(true),
        MenuAction::separatorLine(),
        MenuAction(QStringLiteral("thread.block"), QStringLiteral("Block"), note(QStringLiteral("block")))
            .withSymbol("hand.raised"_sym)
            .withEnabled(false)
            .withDestructive(),
        MenuAction(QStringLiteral("thread.snooze"), QStringLiteral("Snooze"))
            .withSubmenu({MenuAction(QStringLiteral("thread.snooze.day"), QStringLiteral("A day"),
                                     note(QStringLiteral("day")))}),
    };
}

TEST(ActionMenu, ActionsAreFoundAndTriggeredByObjectName)
{
    QStringList log;
    QToolButton button;
    ActionMenu::attach(&button, threadMenu(log));

    EXPECT_TRUE(ActionMenu::trigger(&button, QStringLiteral("thread.pin")));
    EXPECT_TRUE(ActionMenu::trigger(&button, QStringLiteral("thread.snooze.day")));
    EXPECT_FALSE(ActionMenu::trigger(&button, QStringLiteral("thread.block"))); // disabled
    EXPECT_FALSE(ActionMenu::trigger(&button, QStringLiteral("thread.nothing")));
    EXPECT_EQ(log, (QStringList{QStringLiteral("pin"), QStringLiteral("day")}));

    QAction* mute = ActionMenu::find(&button, QStringLiteral("thread.mute"));
    ASSERT_TRUE(mute);
    EXPECT_TRUE(mute->isCheckable());
    EXPECT_TRUE(mute->isChecked());
    EXPECT_FALSE(ActionMenu::find(&button, QStringLiteral("thread.pin"))->icon().isNull());
    EXPECT_TRUE(ActionMenu::find(&button, QStringLiteral("thread.block"))->property("destructive").toBool());
    EXPECT_EQ(button.menu()->actions().size(), 5);
    EXPECT_TRUE(button.menu()->actions().at(2)->isSeparator());
}

TEST(ActionMenu, RebuildingReplacesTheEntries)
{
    QStringList log;
    QWidget row;
    ActionMenu::setContextActions(&row, threadMenu(log));
    EXPECT_EQ(row.contextMenuPolicy(), Qt::ActionsContextMenu);

    const MenuAction unpin(QStringLiteral("thread.unpin"), QStringLiteral("Unpin"),
                           [&log] { log << QStringLiteral("unpin"); });
    ActionMenu::setContextActions(&row, {unpin});
    EXPECT_EQ(row.actions().size(), 1);
    EXPECT_FALSE(ActionMenu::trigger(&row, QStringLiteral("thread.pin")));
    EXPECT_TRUE(ActionMenu::trigger(&row, QStringLiteral("thread.unpin")));
    EXPECT_EQ(log, QStringList{QStringLiteral("unpin")});

    QMenu* menu = ActionMenu::build(threadMenu(log), &row);
    ActionMenu::fill(menu, {unpin});
    EXPECT_EQ(menu->actions().size(), 1);
}

} // namespace
