#pragma once

#include <QtWidgets/QAccessibleWidget>

class QAbstractButton;

// A button that stands for a choice (a segment, a sidebar row, a chip), as
// a screen reader sees it: named and checked as any button, and pressed by
// its one action exactly as a click presses it. Qt's own button only flips
// the check on the toggle action, which chooses nothing: the owner, who
// listens for the click, never hears of it, and two choices read as chosen.
class ChoiceButtonAccessible : public QAccessibleWidget {
public:
    explicit ChoiceButtonAccessible(QAbstractButton* button);

    // Makes `button` read and act as a choice; call before a screen reader
    // first reads it (in its constructor).
    static void apply(QAbstractButton* button);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QAbstractButton* button() const;
};
