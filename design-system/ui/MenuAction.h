#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

// One entry of a menu built by ActionMenu. The object name is what tests
// find the entry by; every entry should have one.
//
//     MenuAction(u"thread.block"_s, L10n::Talk::block(), [this] { block(); })
//         .withSymbol("hand.raised"_sym)
//         .withDestructive()
struct MenuAction {
    QString objectName;
    QString text;
    QString symbol; // a name of SymbolTable, or empty
    std::function<void()> perform;
    bool enabled = true;
    std::optional<bool> checked; // a check mark, when set
    bool destructive = false;    // it reads in the danger colour
    bool warning = false;        // it reads in the warning colour ("Block")
    QList<MenuAction> submenu;   // non-empty: the entry opens these
    bool separator = false;      // with a text: the heading of a section

    MenuAction() = default;
    MenuAction(QString objectName, QString text, std::function<void()> perform = {})
        : objectName(std::move(objectName)), text(std::move(text)), perform(std::move(perform))
    {
    }

    MenuAction& withSymbol(QString name) { symbol = std::move(name); return *this; }
    MenuAction& withEnabled(bool on) { enabled = on; return *this; }
    MenuAction& withChecked(bool on) { checked = on; return *this; }
    MenuAction& withDestructive(bool on = true) { destructive = on; return *this; }
    MenuAction& withWarning(bool on = true) { warning = on; return *this; }
    MenuAction& withSubmenu(QList<MenuAction> entries) { submenu = std::move(entries); return *this; }

    static MenuAction separatorLine()
    {
        MenuAction action;
        action.separator = true;
        return action;
    }

    // The heading of the entries that follow it in the same menu (a
    // section, as QMenu::addSection makes one), not a submenu.
    static MenuAction heading(QString objectName, QString title)
    {
        MenuAction action(std::move(objectName), std::move(title));
        action.separator = true;
        return action;
    }
};
