/*
 * Builds menus from lists of MenuAction and checks what the resulting QMenu, button or widget
 * offers. Entries are looked up and run by object name through ActionMenu::find and
 * ActionMenu::trigger, without opening a menu, and the callbacks write to a local log or counter
 * that the test then compares. One test instead shows a menu and measures its pixels, since the
 * action geometry alone doesn't tell where a heading's letters are drawn.
 */
#include "design-system/ui/ActionMenu.h"

#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"

#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Gives five top-level entries, at indexes 0 to 4: one with a symbol, a checked one, a separator,
// a disabled destructive one and one with a submenu. The callbacks keep a reference to log, so log
// must outlive their last run.
QList<MenuAction> threadMenu(QStringList& log)
{
    // The text is copied because the argument is a temporary, gone before the callback runs.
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
    // The separator and the Snooze entry count among the five; the entry inside the submenu
    // doesn't.
    EXPECT_EQ(button.menu()->actions().size(), 5);
    EXPECT_TRUE(button.menu()->actions().at(2)->isSeparator());
}

// Headed sections sit in the one menu: each heading shows its text, the
// first one and an empty section's too, and the entries under them are
// reached without a submenu.
TEST(ActionMenu, HeadingsGroupTheEntriesInTheSameMenu)
{
    int chosen = 0;
    const QList<MenuAction> entries{
        MenuAction::heading(QStringLiteral("models"), QStringLiteral("Choose model")),
        MenuAction::heading(QStringLiteral("agents"), QStringLiteral("Agent")),
        MenuAction::heading(QStringLiteral("device"), QStringLiteral("On-device model")),
        MenuAction(QStringLiteral("device.tiny"), QStringLiteral("tiny"), [&chosen] { ++chosen; }),
    };
    std::unique_ptr<QMenu> menu(ActionMenu::build(entries, nullptr));
    menu->adjustSize();
    const QList<QAction*> shown = menu->actions();
    ASSERT_EQ(shown.size(), 4);
    for (QAction* heading : shown.mid(0, 3)) {
        EXPECT_TRUE(heading->isSeparator()) << qPrintable(heading->objectName());
        EXPECT_FALSE(heading->text().isEmpty());
        EXPECT_FALSE(heading->menu());
        // QMenu can collapse leading and consecutive separators to nothing, and these headings are
        // such separators, so a height above zero shows that they are kept.
        EXPECT_GT(menu->actionGeometry(heading).height(), 0) << qPrintable(heading->objectName()) << " is shown";
    }
    EXPECT_GT(menu->actionGeometry(shown.at(1)).top(), menu->actionGeometry(shown.at(0)).top());
    EXPECT_TRUE(ActionMenu::trigger(menu.get(), QStringLiteral("device.tiny")));
    EXPECT_EQ(chosen, 1);
}

// The first heading's text keeps clear of the menu's top edge, where the
// menu's frame is drawn.
TEST(ActionMenu, TheFirstHeadingKeepsClearOfTheMenusTopEdge)
{
    const QList<MenuAction> entries{
        MenuAction::heading(QStringLiteral("agents"), QStringLiteral("Codex")),
        MenuAction(QStringLiteral("agents.default"), QStringLiteral("Default"), [] {}),
        MenuAction::heading(QStringLiteral("device"), QStringLiteral("On this device")),
        MenuAction(QStringLiteral("device.tiny"), QStringLiteral("tiny"), [] {}),
    };
    std::unique_ptr<QMenu> menu(ActionMenu::build(entries, nullptr));
    menu->popup(QPoint(100, 100));
    QApplication::processEvents();
    const QRect heading = menu->actionGeometry(menu->actions().first());
    const QImage shot = menu->grab().toImage();
    const int textWidth = menu->fontMetrics().horizontalAdvance(QStringLiteral("Codex"));
    // The topmost row holding ink of the heading's letters.
    const int text = menu->palette().color(QPalette::Text).lightness();
    const int back = menu->palette().color(QPalette::Window).lightness();
    // Stays -1 when no row holds ink, which the assertion below tells apart from ink at row 0.
    int inkTop = -1;
    // Starts at the menu's own top, not at heading.top(), so that ink above the heading's
    // rectangle would be found too.
    for (int y = 0; y < heading.bottom() && inkTop < 0; ++y) {
        for (int x = heading.left(); x < heading.left() + textWidth + int(Theme::Space::s); ++x) {
            // A pixel counts as ink when its lightness is closer to the text's than a third of the
            // distance between text and background. With text at 20 and background at 240, the
            // limit is 220 / 3 = 73, so a lightness from 20 up to 92 counts and paler antialiased
            // edges don't.
            if (std::abs(shot.pixelColor(x, y).lightness() - text) < std::abs(back - text) / 3) {
                inkTop = y;
                break;
            }
        }
    }
    ASSERT_GE(inkTop, 0) << "the heading is drawn";
    EXPECT_GE(inkTop, int(Theme::Space::xs));
    menu->hide();
}

TEST(ActionMenu, RebuildingReplacesTheEntries)
{
    QStringList log;
    QWidget row;
    ActionMenu::setContextActions(&row, threadMenu(log));
    // Under this policy Qt shows the widget's own actions() as its context menu, which is why
    // row.actions() is counted below.
    EXPECT_EQ(row.contextMenuPolicy(), Qt::ActionsContextMenu);

    const MenuAction unpin(QStringLiteral("thread.unpin"), QStringLiteral("Unpin"),
                           [&log] { log << QStringLiteral("unpin"); });
    ActionMenu::setContextActions(&row, {unpin});
    EXPECT_EQ(row.actions().size(), 1);
    EXPECT_FALSE(ActionMenu::trigger(&row, QStringLiteral("thread.pin")));
    EXPECT_TRUE(ActionMenu::trigger(&row, QStringLiteral("thread.unpin")));
    EXPECT_EQ(log, QStringList{QStringLiteral("unpin")});

    // The menu is a child of row, which is destroyed before log because log was declared earlier,
    // so the callbacks' reference stays valid as long as the menu exists.
    QMenu* menu = ActionMenu::build(threadMenu(log), &row);
    ActionMenu::fill(menu, {unpin});
    EXPECT_EQ(menu->actions().size(), 1);
}

} // namespace
