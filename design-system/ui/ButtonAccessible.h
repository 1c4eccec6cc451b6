#pragma once

#include <QtWidgets/QAccessibleWidget>

class QAbstractButton;
class QMenu;

// Every button of the program as a screen reader sees it: named, checked,
// pressed and offering its menu as Qt's own reading of a button does, and
// pressed by its action exactly as a click presses it. Qt's own reading
// only flips the check on the toggle action and sends no click: an owner
// that listens for the click (a segment, a sidebar row, a radio of a
// picker, a switch) never hears of it, and two choices read as chosen.
//
// The reading follows the button as it is now, so a button made checkable
// or given a menu after it was first read reads as such.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button);

    // Gives every button of the application this reading; called once the
    // application object exists (ZazorStyle::install does). A reading
    // installed later for a particular kind of button is asked first.
    static void install();

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QAbstractButton* button() const;
    // The menu the button opens, if any.
    QMenu* menu() const;
    // Whether the button is pressed as a button beside its menu: not a
    // push button with a menu, nor a tool button whose press opens it.
    bool pressable() const;
};
