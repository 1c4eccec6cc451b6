#pragma once

#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtWidgets/QWidget>

class PressableCells;

// One cell of a painted widget's list, as a screen reader sees it: a
// button with the cell's label, selected while it holds the widget's
// choice, pressed by the press action and, where cells take the focus,
// focused by the set-focus action. It stands for the `index`-th cell and is
// invalid while there are fewer.
class PressableCellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PressableCellAccessible(QWidget* widget, PressableCells* cells, int index);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QWidget> widget_;
    PressableCells* cells_;
    int index_;
};
