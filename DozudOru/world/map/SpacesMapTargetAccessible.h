#pragma once

#include <QtCore/QPointer>
#include <QtGui/QAccessible>

class SpacesMapView;

// One place of the spaces map that takes a click, as a screen reader sees
// it: a button with the place's label, pressed by the press action and
// focused by the set-focus action. It stands for the map's `index`-th
// target and is invalid while the map has fewer.
class SpacesMapTargetAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SpacesMapTargetAccessible(SpacesMapView* view, int index);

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
    QPointer<SpacesMapView> view_;
    int index_;
};
